#pragma once
// zorbyne::io::vrk::scene::layers::VrkImageBackground: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
