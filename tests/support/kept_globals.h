#pragma once
// The settings of GLO that a test may change, put back as they were when it ends, so that
// tests run one after another in one process do not meet each other's (a control folder that
// was deleted with its test, a direct print, activity logging left on).
//
//     class MyTest : public ::testing::Test {
//         KeptGlobals kept_;   // first member: restored last
//     };
#include "records/globals.h"

namespace krv::test {

class KeptGlobals {
public:
    KeptGlobals() : saved_(GLO) {}
    ~KeptGlobals() {
        GLO.CONTROLPATH = saved_.CONTROLPATH;
        GLO.DATAPATH = saved_.DATAPATH;
        GLO.INIPATH = saved_.INIPATH;
        GLO.COMPANYNAME = saved_.COMPANYNAME;
        GLO.PRINTPREVIEW = saved_.PRINTPREVIEW;
        GLO.POSTTYPE = saved_.POSTTYPE;
        GLO.LOGUSERACTIVITY = saved_.LOGUSERACTIVITY;
        GLO.OPENMAX = saved_.OPENMAX;
        GLO.MAXHEIGHT = saved_.MAXHEIGHT;
        GLO.JOBFIELD = saved_.JOBFIELD;
        GLO.EQUIPFIELD = saved_.EQUIPFIELD;
        GLO.REPORTFILTER = saved_.REPORTFILTER;
        GLO.GLOBALREPORTLIMIT = saved_.GLOBALREPORTLIMIT;
        GLO.JOBIDLEN = saved_.JOBIDLEN;
        GLO.COSTCODELEN = saved_.COSTCODELEN;
    }
    KeptGlobals(const KeptGlobals&) = delete;
    KeptGlobals& operator=(const KeptGlobals&) = delete;

private:
    const Globals saved_;
};

}  // namespace krv::test
