#pragma once
// A saved record that updates an older form of itself, once, when it is first handed out (before
// AfterDeserialize).

namespace App::Code::Game::Data {

class IMigratable {
public:
    virtual ~IMigratable() = default;
    virtual void Migrate() = 0;
};

} // namespace App::Code::Game::Data
