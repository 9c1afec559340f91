/*
 * Builds a zip archive with libzip, one entry per item: names ending in '/' become folder entries,
 * and the rest become file entries that hold Content.
 */
#include "support/ZipSamples.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <zip.h>

void MakeZip(const std::filesystem::path& file, const std::vector<TZipItem>& items) {
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const TZipItem& item : items) {
        if (!item.Name.empty() && item.Name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, item.Name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        zip_source_t* src = zip_source_buffer(z, item.Content.data(), item.Content.size(), 0);
        const zip_int64_t index = zip_file_add(z, item.Name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << zip_strerror(z);
        // The Unix mode sits in the upper 16 bits of the external attributes, and S_IFLNK marks
        // the entry as a symbolic link.
        if (item.Link)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}
