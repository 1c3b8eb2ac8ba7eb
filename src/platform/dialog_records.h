#pragma once
// The transfer records of the resource dialogs: the texts and states of their controls,
// filled before the dialog opens and read back when OK closes it.

// "ANTENNA PORT FREQUENCY BANDS": ten rows of lower and upper kilohertz and the port letter.
struct TAntPortStruct {
    struct AP {
        char lower[8];
        char upper[8];
        char port[4];
    } rows[10];
};

// "BAND SELECTION": start, stop and step of a band scan, kilohertz with three decimals.
struct TScanStruct {
    char fstart[12];
    char fstop[12];
    char fstep[12];
};

// "ZT640R User Guide Topics": the topic names of the drop-down list, the entry highlighted in
// it (-1 when none is) and the text of its edit field (at most 32 characters).
#include <string>
#include <vector>
struct TUGuideStruct {
    std::vector<std::string> topics;
    int selection = -1;
    char text[33] = "";
};

#include <functional>
#include <string>
#include <vector>
// "ZT640R CTCSS Tone Frequencies": the tones of the drop-down list, the entry highlighted in it
// (-1 when none is) and the text of its edit field (at most 12 characters).
struct TCTCSSToneStruct {
    std::vector<std::string> list;
    int selection = -1;
    char text[13] = "";
};

// "Computer & Port Settings": the operating system, and each port's number and type. A radio
// button field is 1 when checked. `devicePath` names the device a port number and type stand
// for, shown beside each port while the operator edits it; empty means nothing is shown.
struct TComPortStruct {
    int op_sys1 = 0, op_sys2 = 0, op_sys3 = 0;  // " Win 3.x1", " Win 95/98", " Win NT"
    char com_port[4] = "";
    int com_type1 = 0, com_type2 = 0;  // radio " Serial", " USB"
    char knob_port[4] = "";
    int knob_type1 = 0, knob_type2 = 0;  // knob " Serial", " USB"
    std::function<std::string(int port, int type)> devicePath;
};

// "BAND SWEEP SELECTIONS": the centre frequency in kilohertz and one state per radio button
// (1 checked): span 25, 50, 100, 200, 500 kHz; resolution 100, 200, 500, 1000, 2000 Hz;
// sweep type Single, Slow, Medium, Fast Decay.
struct TSweepStruct {
    char cfreq[12];
    int span1, span2, span3, span4, span5;
    int res1, res2, res3, res4, res5;
    int sweep1, sweep2, sweep3, sweep4;
};

// "ZT640R Logbook Names": the logbook files of the drop-down list, the entry highlighted in it
// (-1 when none is) and the text of its edit field (at most 32 characters).
struct LogbookNameStruct {
    std::vector<std::string> names;
    int selection = -1;
    char text[33] = "";
};
