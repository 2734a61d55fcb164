/*
 * Answers metric queries from a fixed table of defaults, with single metrics and the font height
 * replaceable by overrides that are consulted first; reset_overrides drops both kinds.
 */
#include "platform/screen.h"

#include <map>

namespace talvor::screen {

namespace {
std::map<int, int> overrides;
// 0 stands for no override, so setting a font height of 0 returns to the default 16 pixels.
int font_override = 0;
}  // namespace

int default_metric(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return 1920;
        case SM_CYSCREEN:
            return 1080;
        case SM_CXVSCROLL:
            return 17;
        case SM_CYCAPTION:
            return 23;
        case SM_CXBORDER:
            return 1;
        case SM_CYBORDER:
            return 1;
        case SM_CYMENU:
            return 20;
        case SM_CYVSCROLL:
            return 17;
        case SM_CXSIZE:
            return 36;
        case SM_CYSIZE:
            return 22;
        case SM_CXFRAME:
            return 4;
        case SM_CYFRAME:
            return 4;
        default:
            return 0;
    }
}

// An override wins even where its value is 0; only an index with no entry falls back to the
// default table.
int GetSystemMetrics(int index) {
    auto it = overrides.find(index);
    if (it != overrides.end()) return it->second;
    return default_metric(index);
}

int system_font_height() {
    return font_override != 0 ? font_override : 16;
}

void set_metric(int index, int value) {
    overrides[index] = value;
}
void set_system_font_height(int pixels) {
    font_override = pixels;
}
void reset_overrides() {
    overrides.clear();
    font_override = 0;
}

}  // namespace talvor::screen
