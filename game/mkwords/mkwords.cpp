// mkwords SOURCE OUTPUT
//
// Makes the game's word file from a word list of one word a line (such as Debian's
// /usr/share/dict/american-english): every line that the game would load as a word, in
// capitals, once, in alphabetical order, each ending in CR LF.

#include "WordList.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

std::set<std::string> AcceptedWords(std::istream& source)
{
    std::set<std::string> words;
    std::string line;
    while (std::getline(source, line)) {
        CString word(line);
        word.TrimRight();
        word.TrimLeft();
        word.MakeUpper();
        if (CWordList::IsValidWord(word))
            words.emplace(word.View());
    }
    return words;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: mkwords SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    if (!source) {
        std::cerr << "mkwords: cannot read " << argv[1] << "\n";
        return 1;
    }
    const auto words = AcceptedWords(source);

    // Write beside the output and rename, so that a failed run leaves no half file.
    const std::string temporary = std::string(argv[2]) + ".part";
    {
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& word : words)
            output << word << "\r\n";
        if (!output.flush()) {
            std::cerr << "mkwords: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "mkwords: cannot rename " << temporary << " to " << argv[2] << "\n";
        return 1;
    }
    std::cout << "mkwords: " << words.size() << " words in " << argv[2] << "\n";
    return words.empty() ? 1 : 0;
}
