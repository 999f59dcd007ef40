// mkdist's reading of a SETUP.INI template against the installer's own reader: over every
// file of the two readers' seed corpora, each key of the installer's schema has the same value
// (or none) in both, so that a template gives the distribution what the installer would read.

#include "IniDocument.h"

#include "dos/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> SchemaKeys()
{
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* key : {"Caption", "MainDialogText", "Description", "Requirements", "DefaultDirectory",
                            "DirectoryPrompt", "RequiredDiskSpace", "caption", "Missing"})
        keys.emplace_back("Setup", key);
    for (const char* key : {"Files", "File1", "File2", "File3"})
        keys.emplace_back("Files", key);
    for (const char* key : {"Name", "Path"})
        keys.emplace_back("Group", key);
    for (const char* key : {"Items", "CmdLine1", "Name1", "CmdLine2", "Name2"})
        keys.emplace_back("Items", key);
    return keys;
}

TEST(IniDocument, ReadsEveryCorpusFileAsTheInstallerReadsIt)
{
    int files = 0;
    for (const char* corpus : {SETUP_INI_CORPUS, PROFILE_CORPUS}) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(file), {});
            const mkdist::IniDocument document = mkdist::IniDocument::Parse(text);
            for (const auto& [section, key] : SchemaKeys()) {
                const auto installer = winlite::dos::FindProfileValue(text, section, key);
                const auto ours = document.Get(section, key);
                EXPECT_EQ(ours.has_value(), installer.has_value()) << entry.path() << " [" << section << "] " << key;
                if (ours && installer) {
                    EXPECT_EQ(*ours, std::string(*installer)) << entry.path() << " [" << section << "] " << key;
                }
            }
            ++files;
        }
    }
    EXPECT_GT(files, 4);
}

}  // namespace
