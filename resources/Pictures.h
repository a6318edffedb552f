#pragma once
// The pictures of the windows, compiled into the program as XPM data: the
// design's pixels, and the versions for scaled screens that the build draws
// from the same shapes (tools/draw_pictures.py).
#include "platform/drawing/Graphics.h"

// The picture of that file name ("scores.xpm"); a null picture for any other
// name. Made straight from the data: reading a picture file instead would
// make Qt scan, and load, its image-format plugins at start-up.
TPicture Picture(const char* name);

// Gives the platform the pictures it shows but does not hold: the OK
// button's tick and the help's pictures. Called once, before any window.
void LendPicturesToPlatform();
