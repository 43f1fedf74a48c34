#pragma once
// zorbyne::io::vrk::scene::VrkTile: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
