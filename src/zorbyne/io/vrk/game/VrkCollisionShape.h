#pragma once
// zorbyne::io::vrk::game::VrkCollisionShape: one of the record views generated in Records.h.
#include "zorbyne/io/vrk/Records.h"
