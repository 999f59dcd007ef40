#pragma once
// What the copy stage leaves on disk that a run may have to give back: the earlier files it
// moved out of the way of its destinations, and the destination it is writing.
//
// An earlier file is moved aside in its own folder, under its name followed by ":setup-aside"
// (a colon, which no name of a distribution file can hold), or by ".setup-aside" where the file
// system refuses colons, never over anything that exists there and never through a link. A run that ends well drops what it set aside; a run that is
// taken back puts each earlier file back in place of the installer's copy, or drops it when the
// user keeps that copy. Whatever is still set aside when the object goes is put back.

#include "base/CString.h"

#include <string>
#include <vector>

class CSetAsideFiles {
public:
    CSetAsideFiles() = default;
    ~CSetAsideFiles();
    CSetAsideFiles(const CSetAsideFiles&) = delete;
    CSetAsideFiles& operator=(const CSetAsideFiles&) = delete;

    // Moves whatever is at the destination (a DOS path) aside, unless it is a folder or there
    // is nothing. TRUE when something was set aside.
    BOOL SetAside(const CString& strDest);
    BOOL IsSetAside(const CString& strDest) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // The destination being written, from its creation until it is complete.
    void BeginWriting(const CString& strDest) { m_strWriting = strDest; }
    void EndWriting() { m_strWriting.Empty(); }

    // Deletes the installer's file at the destination and puts the earlier file of that name,
    // if any, back in its place.
    void LetGo(const CString& strDest);
    // The installer's file at the destination stays: the earlier file of that name goes.
    void Keep(const CString& strDest);
    // Every installer's file stays (a run that ended well).
    void KeepAll();
    // For a program that ends in the middle of a run: deletes the destination being written
    // and puts every earlier file back in place of the installer's.
    void GiveBackAll();

private:
    struct Entry {
        CString strDest;        // the destination, as the created-files list holds it
        std::string hostName;   // where the earlier file was
        std::string hostAside;  // where it is now
    };
    std::vector<Entry>::iterator Find(const CString& strDest);
    void Forget(const CString& strDest);

    std::vector<Entry> m_entries;
    CString m_strWriting;
};
