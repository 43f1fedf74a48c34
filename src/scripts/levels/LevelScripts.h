// Registration of the level scenes: each group file registers the classes it implements,
// and registerLevelScripts (Scripts.h) calls these functions.
#pragma once

namespace runtime {
class Registry;
}

namespace scripts {

void registerLevels14to30(runtime::Registry& registry);
void registerLevels31to36(runtime::Registry& registry);
void registerLevels37to48(runtime::Registry& registry);
void registerLevels50to65(runtime::Registry& registry);
void registerLevels66to81(runtime::Registry& registry);
void registerLevels82to87(runtime::Registry& registry);
void registerLevels88to92(runtime::Registry& registry);
void registerLevels93to98(runtime::Registry& registry);
void registerLevels99to124(runtime::Registry& registry);
void registerLevels126to141(runtime::Registry& registry);
void registerLevels142to153(runtime::Registry& registry);
void registerLevels154to167(runtime::Registry& registry);
void registerLevels168to179(runtime::Registry& registry);
void registerLevels180to191(runtime::Registry& registry);
void registerLevels192to204(runtime::Registry& registry);
void registerLevels208to225(runtime::Registry& registry);

}  // namespace scripts
