#pragma once

class Document;
class ColorTable;
class ColumnTable;
class GraphTable;
class ParamTable;

// The live document and the tables the program keeps in its settings, as the
// main window owns them, for the sheets and windows that show or edit them.
struct ProgramTables {
    Document& doc;
    ParamTable& params;
    ColumnTable& columns;
    GraphTable& graphs;
    ColorTable& colours;
};
