// Registration of the behaviour pack: each group file registers the classes it implements,
// and registerPackScripts (Scripts.h) calls these functions.
#pragma once

namespace runtime {
class Registry;
}

namespace scripts {

void registerBehaviors31(runtime::Registry& registry);
void registerBehaviors32(runtime::Registry& registry);
void registerPackDemoSaving(runtime::Registry& registry);

}  // namespace scripts
