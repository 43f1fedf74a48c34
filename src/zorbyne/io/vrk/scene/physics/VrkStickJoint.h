#pragma once
// zorbyne::io::vrk::scene::physics::VrkStickJoint: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
