// Zip archives for the tests, written with libzip.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TZipItem {
    std::string Name;    // a name ending in "/" is a folder
    std::string Content;
    bool Link = false;   // a symbolic link whose target is Content
};

// Writes a real zip archive; fails the current test when libzip refuses.
void MakeZip(const std::filesystem::path& file, const std::vector<TZipItem>& items);
