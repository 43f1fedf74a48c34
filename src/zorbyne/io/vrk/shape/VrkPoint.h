#pragma once
// zorbyne::io::vrk::shape::VrkPoint: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
