#pragma once
// The pictures of the windows, compiled into the program as XPM data.
#include <QImage>

// The picture of that file name ("scores.xpm"); a null image for any other
// name. Made straight from the data: reading a picture file instead would
// make Qt scan, and load, its image-format plugins at start-up.
QImage Picture(const char* name);
