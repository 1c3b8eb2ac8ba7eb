#pragma once
// What one telemetry byte from the radio means. Pure rules; the timer loop applies them.

enum class Telemetry { Signal, SquelchOpen, SquelchClosed, Alc, Forward, Reflected, Fault, HeatSink, None };

Telemetry classifyTelemetry(int b);

// Levels carried by the byte: minus dBm for a signal, percent for ALC, forward and reflected
// power, degrees Celsius (truncated) for the heat sink.
int telemetryLevel(int b);

// VSWR from forward and reflected power in percent; 0 means no reading (under 5 W out).
float vswrFrom(int fwd_pwr, int ref_pwr, int pwr_out);
