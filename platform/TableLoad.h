#pragma once

// How a table kept in the settings as one binary value was found.
enum class TableLoad {
    Stored,     // the stored value was used
    Missing,    // no stored value: the defaults were built and written
    WrongSize,  // a stored value of another size: defaults built and written; tell the user
};
