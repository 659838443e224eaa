// Whether a file system's inode numbers name its folders: a folder keeps its
// number for as long as it exists, and no other folder gets it meanwhile.
#pragma once

namespace catalix {

// For the file system of the open descriptor `fd`. False for FUSE, whose
// server numbers the inodes as it likes (libfuse's high-level API without
// use_ino, as in sshfs, gives a folder a new number each time the kernel has
// forgotten it, and keeps a path's number when the folder behind it is
// swapped on the server; nothing outside the server tells a use_ino mount
// from one without), and for an overlay whose layers lie on more than one
// file system without xino, which numbers its merged folders afresh each
// time the kernel makes their inodes again. True where the system cannot
// tell.
bool InodeNumbersNameFolders(int fd);

}  // namespace catalix
