#pragma once

#include <memory>

class Application;

// The game as a web page: the browser drives the frame loop (the data
// folder's storage is PageStorage's).
namespace WebPage {

// Hands the frame loop to the browser; does not return.
[[noreturn]] void Run(std::unique_ptr<Application> app);

}  // namespace WebPage
