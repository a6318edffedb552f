/*
 * Finds a picture by file name in a fixed table of compiled-in XPM data and builds it at the first
 * request; later requests get a copy of the same entry. The table and the cache are parallel
 * arrays, so an index found in one serves the other. The platform's pictures go through the same
 * lookup and share that cache.
 */
#include "resources/Pictures.h"

#include <cstring>
#include <iterator>

#include "platform/components/Buttons.h"
#include "platform/system/HelpViewer.h"

#include "pictures/about_face_versions.h"
#include "pictures/about_versions.h"
#include "pictures/face_sad_versions.h"
#include "pictures/face_smile_versions.h"
#include "pictures/face_straight_versions.h"
#include "pictures/help_versions.h"
#include "pictures/info_versions.h"
#include "pictures/quit_sad_versions.h"
#include "pictures/quit_smile_versions.h"
#include "pictures/scores_versions.h"
#include "pictures/tick_versions.h"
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

// Every picture has a version for each of these scales.
constexpr size_t kVersions = std::size(tick_versions);

TPicture Picture(const char* name) {
    static const struct {
        const char* name;
        const char* const* xpm;
        // A pointer carries no array length: kVersions, counted from tick_versions, is passed for
        // each row, so each array here needs at least that many entries.
        const TPictureVersion* versions;
    } pictures[] = {
        {"about.xpm", about_xpm, about_versions},
        {"about_face.xpm", about_face_xpm, about_face_versions},
        {"face_sad.xpm", face_sad_xpm, face_sad_versions},
        {"face_smile.xpm", face_smile_xpm, face_smile_versions},
        {"face_straight.xpm", face_straight_xpm, face_straight_versions},
        {"help.xpm", help_xpm, help_versions},
        {"info.xpm", info_xpm, info_versions},
        {"quit_sad.xpm", quit_sad_xpm, quit_sad_versions},
        {"quit_smile.xpm", quit_smile_xpm, quit_smile_versions},
        {"scores.xpm", scores_xpm, scores_versions},
        {"tick.xpm", tick_xpm, tick_versions},
    };
    // Each read once: the windows ask for some several times (the OK
    // buttons' tick), and the copies share the versions read since.
    static TPicture read[std::size(pictures)];
    // The match is exact, case and extension included: "tick" or "Tick.xpm" finds nothing. The
    // name must not be null, as strcmp reads it.
    for (size_t i = 0; i < std::size(pictures); ++i)
        if (std::strcmp(pictures[i].name, name) == 0) {
            // A null entry means not built yet; asking for "tick.xpm" fills read[10] alone.
            if (read[i].IsNull())
                read[i] = XpmPicture(pictures[i].xpm, pictures[i].versions, kVersions);
            return read[i];
        }
    return TPicture();
}

void LendPicturesToPlatform() {
    TBitBtn::SetOkGlyph(Picture("tick.xpm"));
    SetHelpPictures([](const QString& name, qreal scale) {
        // The temporary Latin-1 bytes live until this statement ends, long enough for the lookup,
        // which keeps no pointer to them.
        const TPicture picture = Picture(name.toLatin1().constData());
        return picture.IsNull() ? QImage() : picture.ForScale(scale);
    });
}
