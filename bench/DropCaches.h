#pragma once

// Writes what is dirty, then empties the page cache and the dentry and inode
// caches (root only), so that the next run reads the disk as a first scan
// after boot would. Ends the program with a message when it cannot.
void DropCaches();
