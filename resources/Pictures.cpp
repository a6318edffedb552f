#include "resources/Pictures.h"

#include <cstring>

#include "resources/about.xpm"
#include "resources/about_face.xpm"
#include "resources/face_sad.xpm"
#include "resources/face_smile.xpm"
#include "resources/face_straight.xpm"
#include "resources/help.xpm"
#include "resources/info.xpm"
#include "resources/quit_sad.xpm"
#include "resources/quit_smile.xpm"
#include "resources/scores.xpm"
#include "resources/tick.xpm"

QImage Picture(const char* name) {
    static const struct {
        const char* name;
        const char* const* xpm;
    } pictures[] = {
        {"about.xpm", about_xpm},
        {"about_face.xpm", about_face_xpm},
        {"face_sad.xpm", face_sad_xpm},
        {"face_smile.xpm", face_smile_xpm},
        {"face_straight.xpm", face_straight_xpm},
        {"help.xpm", help_xpm},
        {"info.xpm", info_xpm},
        {"quit_sad.xpm", quit_sad_xpm},
        {"quit_smile.xpm", quit_smile_xpm},
        {"scores.xpm", scores_xpm},
        {"tick.xpm", tick_xpm},
    };
    for (const auto& p : pictures)
        if (std::strcmp(p.name, name) == 0) return QImage(p.xpm);
    return QImage();
}
