# The version record embedded in every program file (read back by
# project/FileVersion), generated once from project(VERSION ...).
set(ZU_VERSION_BUILD 0)
set(ZU_VERSION_PRERELEASE 0)
set(ZU_VERSION_RECORD ${CMAKE_BINARY_DIR}/generated/VersionRecord.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionRecord.cpp.in ${ZU_VERSION_RECORD} @ONLY)

# Gives a program (or a test program that reads its own version) the record.
function(zu_embed_version target)
  target_sources(${target} PRIVATE ${ZU_VERSION_RECORD})
endfunction()
