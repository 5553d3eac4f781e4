#pragma once

#include "remote/RemoteState.h"

// What the server is handed for sample `number`: a normal state with the
// tank's temperature `tank`, taken at a fixed moment so that no test reads
// today's clock.
RemoteState StateOfSample(long long number, double tank);
