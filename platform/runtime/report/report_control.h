// One control of a report structure. Bands, groups and the printable controls share
// this type: the report numbers them densely in declaration order, as it numbers
// window controls, so run-time code can walk all of them. Positions are thousandths
// of an inch: a band's x and y are on the page (header and footer) or inside the
// detail area (detail bands); a control's are inside its band.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/report/metafile/metafile_types.h"

namespace krv::report {

enum class ControlType {
    HeaderBand,  // printed at the top of every page
    FooterBand,  // printed at the bottom of every page
    DetailBand,  // printed when the procedure asks for it
    BreakBand,   // printing it ends the page; its own controls print first
    Group,       // hides and shows the controls inside it together
    String,      // one line of text: a constant or a bound value with its picture
    Text,        // text that wraps inside the control's width and grows its band
    Line,        // from (x, y) to (x + width, y + height)
    Box,         // rectangle outlined with the pen, filled when fill is set
    Image,       // a picture from a file or a built-in "~" resource
};

enum class Special {
    None,
    PageNumber,  // the page number formatted with the control's picture
    RunDate,     // the report's run date
    RunTime,     // the report's run time
};

enum class Align { Left, Center, Right };

// Produces the text of a bound control at the moment its band prints (Windows-1252).
using TextSource = std::function<std::string()>;

struct ReportControl {
    ControlType type = ControlType::String;
    std::string useName;  // "?INM:ItemID"; may be blank for anonymous controls
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int parent = 0;  // number of the band or group holding it; 0 for bands

    metafile::Font font;
    Align align = Align::Left;
    std::string text;       // constant text, or the text set at run time
    std::string picture;    // for Special controls: "@d1", "@t3", "@n4", "pPage: <<<#p"
    TextSource source;      // bound value, already formatted with its picture
    Special special = Special::None;

    metafile::Pen pen;      // lines and boxes
    bool fill = false;      // boxes
    metafile::Colour fillColour{255, 255, 255};

    std::string imageName;   // file path in the module's form, or "~name" for a built-in
    bool naturalSize = false;

    bool hidden = false;
};

inline bool isBand(ControlType type) {
    return type == ControlType::HeaderBand || type == ControlType::FooterBand || type == ControlType::DetailBand ||
           type == ControlType::BreakBand;
}

}  // namespace krv::report
