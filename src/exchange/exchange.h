// exchange.h — exchange with other researchers and other genealogy programs.
//   convert_command.cpp  command 117: which program made the file (the conversion dialog)
//   ahnen_dbf.cpp        the conversion of the dBASE file "AHNEN.DBF" (still to come)
//   gedcom_commands.cpp  the GEDCOM import and export on the screen: file name prompts,
//                        progress, questions and the closing messages
//   gedcom/              the GEDCOM import and export themselves (gedcom/gedcom.h), without
//                        a screen, also used by the command line
#pragma once

namespace exchange {

// Command 117 "KONVERTIEREN": asks for the source program and converts its file.
void convertCommand();

// The conversion of the dBASE file of "Ahnen Version 6.0" into an import file. Not built
// yet: it does nothing.
void convertAhnenDbf();

// The GEDCOM choice of command 117: asks for the file and imports it into the database;
// afterwards the first imported person is the current person.
void gedcomImportCommand();

// The GEDCOM export of the menu: asks for the file name and writes the whole database.
void gedcomExportCommand();
constexpr int kGedcomExportCommand = 122;

}  // namespace exchange
