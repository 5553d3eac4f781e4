#pragma once

#include <functional>

class Document;
class UnitJobRunner;

// What a unit page works with: the document whose settings it edits,
// the runner that carries its exchanges with the unit, whether "Применить"
// also writes (the window's auto-write flag), how to refresh the control
// form after an apply and whether writes are read back.
struct UnitPageContext {
    Document& doc;
    UnitJobRunner& jobs;
    std::function<bool()> autoWrite;
    std::function<void()> refreshForm;
    // Whether a write is read back and compared ("Проверять запись чтением").
    std::function<bool()> verifyWrites;
};
