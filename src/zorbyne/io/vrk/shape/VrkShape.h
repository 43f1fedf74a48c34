#pragma once
// zorbyne::io::vrk::shape::VrkShape: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
