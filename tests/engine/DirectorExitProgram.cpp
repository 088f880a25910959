// A whole program, run as a test: the first use of the autorelease pool comes after the
// director exists, and the program then simply ends. The director's destructor drains the
// pool, so the pool must still be alive then (ASan reports a use after free otherwise).
#include "scene/Director.h"
#include "scene/Node.h"

int main() {
  engine::Director::getInstance();
  engine::Node::create();
  return 0;
}
