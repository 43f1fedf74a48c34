#pragma once
// Short sounds and music loops made by code, written as mono Ogg Vorbis.
#include <string>
#include <vector>

namespace gen {

constexpr int kSampleRate = 22050;

// Samples in [-1, 1] of the named sound; throws for an unknown name.
std::vector<float> synthesise(const std::string& name);
// Encodes mono samples at kSampleRate; throws std::runtime_error naming the file.
void writeOgg(const std::vector<float>& samples, const std::string& path);

}  // namespace gen
