// The entry every fuzz target defines: one input, any bytes. A target must not crash, leak,
// hang or do anything undefined on any input; when the code under test promises something
// checkable (a value written reads back), the target checks it and aborts when it fails.
//
// fuzz_driver.cpp supplies main():
//   fuzz_metafile CORPUS_FOLDER [SECONDS]   runs every seed, then mutated seeds for SECONDS
//   fuzz_metafile FILE...                   runs the given inputs once (to replay a finding)
// Under the sanitizer build a failing input is saved as crash-<hash> in the current folder.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
