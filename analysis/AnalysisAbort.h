// The stop of an analysis that cannot go on: its message, and the application's abort flag that the drivers test.
#pragma once

// A load transfer whose member could not take one more load record (its list could not grow): shows the message and
// sets the abort flag, so that the load analysis stops after the storey instead of going on with loads missing.
void AbortForFullLoadList();
