#pragma once
// Texts compiled into the program from resources/ (files named NNN_name.ext),
// read by number.

#include <cstddef>
#include <string>
#include <string_view>

struct EmbeddedResource {
    int number;
    const char* begin;
    const char* end;
};

// Called once by each generated table (cmake/EmbedResources.cmake) while the
// program starts; the table must live as long as the program. Returns true.
bool RegisterResourceTable(const EmbeddedResource* table, std::size_t count);

// The bytes of resource `number`; false when the program has no such resource.
// The view stays valid for the life of the program, even when a test replaces
// the resource meanwhile. Any thread.
bool GetResourceBytes(int number, std::string_view& bytes);

// Tests replace a resource's bytes (or hide one with an empty optional) without
// rebuilding the program; ClearResourceOverrides restores the embedded ones.
void SetResourceOverride(int number, std::string bytes);
void HideResource(int number);
void ClearResourceOverrides();

// Resource numbers the program reads.
enum ResourceNumber {
    IDR_SECTION_DATABASE = 310,
    IDR_LIMIT_CURVES = 324,
    IDR_MATERIAL_DATA = 325,
    IDR_LEG_PATTERNS = 326,
    IDR_CVA_RANDOM_DATA = 419,
    IDR_NEW_MODEL_TEMPLATE = 424,
};
