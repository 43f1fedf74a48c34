#pragma once
// zorbyne::io::vrk::actortype::VrkActorType: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
