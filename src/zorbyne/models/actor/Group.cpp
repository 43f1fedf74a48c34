/*
 * Holds the class definition of Group, whose methods are inline.
 */
#include "zorbyne/models/actor/Group.h"

namespace zorbyne::models::actor {

SKV_CLASS_DEFINE(Group)

}  // namespace zorbyne::models::actor
