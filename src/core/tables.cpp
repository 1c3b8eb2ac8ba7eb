#include "core/tables.h"

const BPF_FILTERS kBpfFilters[13] = {
    {1, "3.5kHz"}, {2, "2.7kHz"},  {3, "2.4kHz"},  {4, "2.1kHz"},  {5, "1.7kHz"},
    {6, "1kHz"},   {7, "500Hz"},   {8, "200Hz"},   {9, "100Hz"},   {10, "DAT Hi"},
    {11, "DAT Med"}, {12, "AM 6kHz"}, {13, "FM 15kHz"},
};

const CW_OFFSETS kCwOffsets[6] = {
    {300, "CW 300Hz"}, {400, "CW 400Hz"}, {500, "CW 500Hz"},
    {600, "CW 600Hz"}, {700, "CW 700Hz"}, {800, "CW 800Hz"},
};

// Inhibit bits: 1 refused while transmitting, 2 inactive in AM and FM, 4 inactive in CW.
const COMMANDS kCommands[48] = {
    {'A', 2}, {'a', 0}, {'B', 2}, {'b', 1}, {'C', 0}, {'c', 1}, {'D', 0}, {'d', 0},
    {'E', 0}, {'e', 0}, {'F', 1}, {'f', 0}, {'G', 0}, {'g', 2}, {'H', 0}, {'h', 1},
    {'I', 2}, {'J', 0}, {'j', 0}, {'K', 0}, {'k', 0}, {'L', 0}, {'l', 2}, {'M', 1},
    {'m', 0}, {'N', 2}, {'n', 2}, {'O', 2}, {'o', 2}, {'P', 0}, {'p', 0}, {'Q', 0},
    {'q', 0}, {'R', 0}, {'r', 1}, {'S', 0}, {'s', 0}, {'T', 1}, {'t', 1}, {'U', 0},
    {'V', 0}, {'v', 2}, {'W', 0}, {'w', 0}, {'X', 0}, {'x', 4}, {'Y', 0}, {'y', 0},
};
