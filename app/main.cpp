#include "platform/Forms.h"
int main(int argc, char** argv) {
    InitApplication(argc, argv);
    Application->Initialize();
    return 0;
}
