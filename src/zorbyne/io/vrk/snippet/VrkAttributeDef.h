#pragma once
// zorbyne::io::vrk::snippet::VrkAttributeDef: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
