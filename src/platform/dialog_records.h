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
