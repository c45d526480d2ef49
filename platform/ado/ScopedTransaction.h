#pragma once

#include "platform/ado/Connection.h"

namespace ado {

// An explicit transaction on a connection for the length of a scope: begun
// when it is made, rolled back when the scope is left without Commit (an
// error on the way out included). The rollback never raises.
class ScopedTransaction {
  public:
    explicit ScopedTransaction(Connection& cn) : cn_(cn) { cn_.BeginTrans(); }
    ~ScopedTransaction() {
        if (!done_ && cn_.State() == adStateOpen && cn_.InTransaction()) {
            try {
                cn_.RollbackTrans();
            } catch (...) {
            }
        }
    }
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    void Commit() {
        cn_.CommitTrans();
        done_ = true;
    }

  private:
    Connection& cn_;
    bool done_ = false;
};

}  // namespace ado
