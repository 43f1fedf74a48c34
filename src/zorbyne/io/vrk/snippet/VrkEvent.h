#pragma once
// zorbyne::io::vrk::snippet::VrkEvent: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
