#pragma once
// zorbyne::io::vrk::scene::physics::VrkHingeJoint: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
