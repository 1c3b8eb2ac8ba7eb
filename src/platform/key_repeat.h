#pragma once
// A held key as the panel's handlers expect it: repeated key-downs and one key-up. The X server's
// own repeat sends a release before each repeated press, and Qt can tell those releases from
// real ones only when the press has already arrived, which it often has not; so the server is
// asked (for this client) to send the repeated presses alone. Elsewhere this does nothing.
void useDetectableKeyRepeat();
