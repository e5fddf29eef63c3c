// The screens of the manual reader around the pages: the two introductory
// screens, the status row, and the message shown when the documentation
// file cannot be read.
#pragma once

namespace lexipond {

class Machine;
class DocumentationFile;
enum class DocFileTrouble;

// 40 columns: "This is the LEXIPOND / Machine Readable Documentation", then
// "Strike any key to continue" and a key.
void ShowDocumentationTitle(Machine& machine);
// 40 columns: the keys of the pager, then "Strike any key to continue" on
// row 25 and a key.
void ShowPagerOptions(Machine& machine);
// Row 25 in yellow: the keys of the pager.
void ShowPagerStatusRow(Machine& machine);
// 80 columns: what is wrong with the documentation file, where it was
// looked for, then "Strike any key to continue" and a key.
void ShowDocumentationTrouble(Machine& machine, const DocumentationFile& file, DocFileTrouble trouble);

}  // namespace lexipond
