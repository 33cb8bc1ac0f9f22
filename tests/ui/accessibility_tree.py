"""What a screen reader reads from the running program: the AT-SPI tree of the main window and
of each of its three boxes, held against tables. The boxes are opened and answered through
AT-SPI actions, as a screen reader user would. The list beside the program holds one machine,
"Office PC", with an empty MAC address, so that each button leads to its box.

Exit status: 0 when every table holds, 1 when one does not, 77 when the accessibility
registry cannot be reached (the caller checks that the accessibility bus started).
"""

import sys
import time

import pyatspi

DEADLINE_SECONDS = 20

RELATIONS = {
    pyatspi.RELATION_LABEL_FOR: "label for",
    pyatspi.RELATION_LABELLED_BY: "labelled by",
    pyatspi.RELATION_CONTROLLER_FOR: "controller for",
    pyatspi.RELATION_CONTROLLED_BY: "controlled by",
}

# What the status line says of "Office PC", whose MAC Address is empty.
STATUS = "Cannot tell whether Office PC is awake: its MAC Address cannot be read; correct it and save it."

# The main window's children: role, name, relations (kind -> [(role, name) of the targets]).
# Controls in tab order, each after its label; the identifier is named by its label, not by the
# machine it shows; the buttons control nothing.
MAIN_WINDOW = [
    ("label", "Identifier", {"label for": [("combo box", "Identifier")]}),
    ("combo box", "Identifier", {"labelled by": [("label", "Identifier")]}),
    ("label", "MAC Address", {"label for": [("text", "MAC Address")]}),
    ("text", "MAC Address", {"labelled by": [("label", "MAC Address")]}),
    ("label", "Subnet", {"label for": [("text", "Subnet")]}),
    ("text", "Subnet", {"labelled by": [("label", "Subnet")]}),
    ("push button", "Wake", {}),
    ("push button", "Add/Update", {}),
    ("push button", "Remove", {}),
    ("push button", "Find machines", {}),
    ("label", STATUS, {}),
]

# The button that opens a box, the box's title and message, its buttons, and the one to press.
BOXES = [
    ("Add/Update", "Error", "Both the MAC Address and Subnet must be filled in", ["OK"], "OK"),
    ("Remove", "Confirm", "Are you sure you want to remove this item?", ["Yes", "No"], "No"),
    ("Wake", "Rousebeam", "Range check error.", ["OK"], "OK"),
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def children(accessible):
    # A window that is closing can leave a gap for a moment.
    found = (accessible.getChildAtIndex(i) for i in range(accessible.childCount))
    return [child for child in found if child is not None]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def states(accessible):
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def relations(accessible):
    found = {}
    for relation in accessible.getRelationSet():
        kind = RELATIONS.get(relation.getRelationType(), str(relation.getRelationType()))
        found.setdefault(kind, []).extend(
            (target.getRoleName(), target.name)
            for target in (relation.getTarget(i) for i in range(relation.getNTargets())))
    return found


def describe(accessible, depth=0):
    lines = [f"{'  ' * depth}{accessible.getRoleName()} {accessible.name!r} "
             f"{sorted(states(accessible))} {relations(accessible)}"]
    for child in children(accessible):
        lines.extend(describe(child, depth + 1))
    return lines


def wait_for(find, what):
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # a window that goes away while it is read; ask again
            found = None
        if found is not None:
            return found
        time.sleep(0.1)
    raise SystemExit(f"FAIL: {what} did not appear within {DEADLINE_SECONDS} s")


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for application in children(desktop):
        if application.name == "Rousebeam" and application.childCount:
            return application
    return None


def top_level(application, role):
    for window in children(application):
        if window.getRoleName() == role:
            return window
    return None


def press(accessible):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check("Press" in names, f"{accessible.name!r} has no Press action: {names}")
    actions.doAction(names.index("Press"))


def check_main_window(frame):
    check(frame.name == "Rousebeam", f"main window named {frame.name!r}")
    check("modal" not in states(frame), "main window is modal")
    found = [(child.getRoleName(), child.name, relations(child)) for child in children(frame)]
    if not check(found == MAIN_WINDOW, "main window children differ"):
        failures.append("  expected:\n" + "\n".join(f"    {row}" for row in MAIN_WINDOW))
        failures.append("  found:\n" + "\n".join(f"    {row}" for row in found))
    identifier = next((c for c in children(frame) if c.getRoleName() == "combo box"), None)
    if identifier is not None:
        texts = [c.queryText().getText(0, -1) for c in children(identifier)
                 if c.getRoleName() == "text"]
        check(texts == ["Office PC"], f"identifier shows {texts}, not the saved machine")


def check_box(application, frame, opener, title, message, buttons, answer):
    failures_before = len(failures)
    button = next(c for c in children(frame) if c.getRoleName() == "push button" and
                  c.name == opener)
    press(button)
    box = wait_for(lambda: top_level(application, "alert"), f'the box of "{opener}"')
    check(box.name == title, f'box of "{opener}" titled {box.name!r}, not {title!r}')
    check("modal" in states(box), f'box of "{opener}" is not modal')
    labels = [d.name for d in descendants(box) if d.getRoleName() == "label"]
    check(labels == [message], f'box of "{opener}" reads {labels}, not {message!r}')
    found = [d for d in descendants(box) if d.getRoleName() == "push button"]
    check([b.name for b in found] == buttons,
          f'box of "{opener}" has buttons {[b.name for b in found]}, not {buttons}')
    if len(failures) > failures_before:
        failures.append("  the box:\n" + "\n".join(f"    {line}" for line in describe(box)))
    press(next(b for b in found if b.name == answer))
    wait_for(lambda: None if top_level(application, "alert") else True,
             f'the end of the box of "{opener}"')


def main():
    try:
        pyatspi.Registry.getDesktop(0)
    except Exception as error:  # any failure here means no registry to ask
        print(f"SKIP: the accessibility registry cannot be reached: {error}")
        return 77
    application = wait_for(find_application, "the program in the accessibility tree")
    frame = top_level(application, "frame")
    if frame is None:
        print("FAIL: no frame among the windows:\n" + "\n".join(describe(application)))
        return 1
    # The status line is filled once the first check, which runs off the GUI thread, is back.
    wait_for(lambda: next((c for c in children(frame) if c.name == STATUS), None),
             "the status line of the machine shown")
    check_main_window(frame)
    for box in BOXES:
        check_box(application, frame, *box)
    check_main_window(frame)  # unchanged by the boxes: "No" removed nothing
    if failures:
        print("FAIL:\n" + "\n".join(failures))
        print("The main window:\n" + "\n".join(describe(frame)))
        return 1
    print("PASS: the main window and its three boxes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
