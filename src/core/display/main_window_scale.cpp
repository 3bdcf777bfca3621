/*
 * Takes the smaller of width/800 and height/551, but never less than 1.
 */
#include "core/display/main_window_scale.h"

#include <algorithm>

double MainWindowScale(QSize window)
{
    const double byWidth = window.width() / 800.0;
    const double byHeight = window.height() / 551.0;
    return std::max(1.0, std::min(byWidth, byHeight));
}
