// A program with nothing of its own: linked with one room of the platform whole
// and only the rooms below it, it fails to link when the room calls up.
int main() {
    return 0;
}
