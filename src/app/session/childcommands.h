#pragma once

namespace vorlanta {

// Implemented by child windows that can print, export or copy what they show. The main
// window's Print, Export and Copy commands go to the active child through this and stay
// disabled when the active child does not offer them.
class ChildCommands
{
public:
    enum class Standard
    {
        Print,
        Export,
        Copy
    };

    virtual ~ChildCommands() = default;
    virtual bool canRunStandard(Standard command) const = 0;
    virtual void runStandard(Standard command) = 0;
};

} // namespace vorlanta
