#pragma once
// zorbyne::io::vrk::scene::VrkTileset: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
