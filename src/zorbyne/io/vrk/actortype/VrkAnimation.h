#pragma once
// zorbyne::io::vrk::actortype::VrkAnimation: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
