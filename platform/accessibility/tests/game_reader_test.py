"""The game as a screen reader reads and plays it: the keys named by what their faces show,
the letters above them as labels that change, the scoreboard, and a give-up's message read
as an alert. GAME_BINARY names the program; its word file lies beside it."""

import os
import re
import shutil
import tempfile
import unittest

from reader import Reader, children, find, outline, press, states

CAPTION = "Dialword 2"
FACE = re.compile(r"^[2-9] [A-Z]{3}$")


class GameReaderTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(dir=os.environ.get("SESSION_FOLDER"))
        binary = os.environ["GAME_BINARY"]
        shutil.copy(binary, self.folder)
        shutil.copy(os.path.join(os.path.dirname(binary), "dialwd.dat"), self.folder)
        self.reader = Reader([os.path.join(self.folder, "dialwd")], cwd=self.folder,
                             env=dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.folder, "config")))
        self.main = self.reader.window(CAPTION, "dialog")

    def tearDown(self):
        self.reader.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def keys(self):
        """The letter keys, each with the label above it."""
        controls = children(self.main)
        return [(controls[i - 1], control) for i, control in enumerate(controls)
                if control.getRoleName() == "push button" and (control.name == "blank" or FACE.match(control.name))]

    def new_game(self):
        new_game = find(self.main, "push button", "New Game")
        self.reader.wait_for(lambda: "enabled" in states(new_game), "the word list loaded")
        since = len(self.reader.events)
        press(new_game)
        self.reader.wait_for(lambda: any(FACE.match(key.name) for _, key in self.keys()), "the keys of a word")
        return since

    def test_before_a_game_the_keys_are_blank_and_the_scoreboard_reads_as_labels(self):
        keys = self.keys()
        self.assertEqual(len(keys), 10)
        for label, key in keys:
            self.assertEqual(key.name, "blank")
            self.assertNotIn("enabled", states(key))
            self.assertEqual(label.getRoleName(), "label")
        roles = outline(self.main)
        self.assertIn(("grouping", "Scoreboard"), roles)
        self.assertIn(("label", "Games Played:"), roles)
        self.assertIn(("grouping", "Word"), roles)
        self.assertTrue({"is default", "focused"} <= states(find(self.main, "push button", "New Game")))

    def test_after_new_game_the_keys_are_named_by_their_faces(self):
        since = self.new_game()
        shown = [(label, key) for label, key in self.keys() if "showing" in states(key)]
        self.assertGreaterEqual(len(shown), 6)
        for label, key in shown:
            self.assertRegex(key.name, FACE)
            self.assertTrue({"enabled", "focusable"} <= states(key))
            self.assertEqual(key.queryAction().getName(0), "click")
            self.assertEqual(label.name, "?")
        for label, key in self.keys()[len(shown):]:
            self.assertNotIn("showing", states(key))
        # The faces and the labels changed where a reader hears of it.
        names = [e.any_data for e in self.reader.events_of("object:property-change:accessible-name", since)]
        self.assertTrue(any(FACE.match(str(name)) for name in names), names)
        self.assertIn("?", names)

    def test_a_key_pressed_by_its_action_steps_its_label_through_the_letters(self):
        self.new_game()
        label, key = self.keys()[0]
        letters = key.name.split()[1]
        for letter in letters + letters[0]:
            since = len(self.reader.events)
            press(key)
            self.reader.wait_for(lambda: label.name == letter, f"the label {letter}")
            self.reader.wait_for(lambda: any(e.any_data == letter for e in self.reader.events_of(
                "object:property-change:accessible-name", since)), f"the name change to {letter}")

    def test_giving_up_reads_the_word_as_an_alert_and_counts_the_game(self):
        self.new_game()
        press(find(self.main, "push button", "Give Up"))
        alert = self.reader.window(CAPTION, "alert")
        label = next(child for child in children(alert) if child.getRoleName() == "label")
        self.assertIn("word", label.name.lower())
        press(find(alert, "push button", "OK"))
        self.reader.window(CAPTION, "dialog")
        played = children(self.main)[[name for _, name in outline(self.main)].index("Games Played:") + 1]
        self.reader.wait_for(lambda: played.name == "1", "one game played")


if __name__ == "__main__":
    unittest.main(verbosity=2)
