#pragma once
// zorbyne::io::vrk::scene::physics::VrkRegion: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
