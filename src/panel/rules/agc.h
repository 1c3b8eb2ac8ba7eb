#pragma once

// The AGC time constant in seconds shown for the AGC value `val` (0 to 255).
float ConvertAGC(int val);
