# The key map: one row a key, in the order keys are compared, with the character, how a screen
# reader or a reader names it, the command it runs, the file that defines that command, and
# what it does in words. cmake/key_table.cmake makes from it the bindings that
# shell/keyboard.cpp compiles in (all but the file) and every document that lists the keys.
# "N" and "p" both select the previous pin: they are recognised keys, and this gives them
# something useful to do.
#   key  name            command         defined in          what it does
key("n"  "n"             select_next     world/commands.cpp  "select the next top-level pin")
key("N"  "capital N"     select_prev     world/commands.cpp  "select the previous top-level pin")
key("p"  "p"             select_prev     world/commands.cpp  "select the previous top-level pin")
key("r"  "r"             roll_pin        world/commands.cpp  "roll the selected pin 2.5 degrees about X")
key("R"  "capital R"     roll_pin_back   world/commands.cpp  "roll the selected pin back 2.5 degrees about X")
key("t"  "t"             pitch_pin       world/commands.cpp  "pitch the selected pin 2.5 degrees about Y")
key("T"  "capital T"     pitch_pin_back  world/commands.cpp  "pitch the selected pin back 2.5 degrees about Y")
key("y"  "y"             yaw_pin         world/commands.cpp  "yaw the selected pin 2.5 degrees about Z")
key("Y"  "capital Y"     yaw_pin_back    world/commands.cpp  "yaw the selected pin back 2.5 degrees about Z")
key("s"  "s"             swap_pins       world/commands.cpp  "pass the gels one place along the top-level pins")
key("c"  "c"             compose_pins    world/commands.cpp  "hang the second top-level pin on the top face of the first one's box")
key("v"  "v"             next_view       shell/keyboard.cpp  "switch to the next projection")
key("8"  "8"             up_pin          world/commands.cpp  "move the selected pin up by 0.5")
key("2"  "2"             down_pin        world/commands.cpp  "move the selected pin down by 0.5")
key("4"  "4"             left_pin        world/commands.cpp  "move the selected pin left by 0.5")
key("6"  "6"             right_pin       world/commands.cpp  "move the selected pin right by 0.5")
key("+"  "plus"          forward_pin     world/commands.cpp  "move the selected pin towards the eye by 0.5")
key("-"  "minus"         back_pin        world/commands.cpp  "move the selected pin away from the eye by 0.5")
key("`"  "grave accent"  next_scene      shell/keyboard.cpp  "build the next scene afresh")
key("q"  "q"             quit            shell/keyboard.cpp  "quit")
