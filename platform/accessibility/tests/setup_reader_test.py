"""The installer as a screen reader reads and works it: each dialog's tree, the directory entry
and the drive list, a refusal read as an alert, buttons pressed by their action, focus as it
moves, and the progress text during the copy. SETUP_BINARY names the program."""

import os
import shutil
import tempfile
import unittest

import pyatspi

from reader import (Reader, children, find, key, outline, press, relation_targets, states,
                    text_of)

CAPTION = "Demo Setup"
FILES = {"README.TXT": b"read me\r\n", "GAME.DAT": b"x" * 70000, "HELP.TXT": b"help\r\n"}


def write_ini(folder, files=True):
    ini = ("[Setup]\r\nCaption=Demo Setup\r\nMainDialogText=Setup will copy 3 files.\r\n"
           "Description=A demonstration.\r\nRequirements=Nothing much.\r\n"
           "DefaultDirectory=ACME\\APP\r\nDirectoryPrompt=Where shall it go?\r\nRequiredDiskSpace=1\r\n")
    if files:
        ini += "[Files]\r\nFiles=%d\r\n" % len(FILES)
        for number, name in enumerate(FILES, 1):
            ini += "File%d=%s\r\n" % (number, name)
    with open(os.path.join(folder, "SETUP.INI"), "wb") as out:
        out.write(ini.encode("ascii"))


class SetupReaderTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(dir=os.environ.get("SESSION_FOLDER"))
        dist = os.path.join(self.folder, "dist")
        os.makedirs(dist)
        shutil.copy(os.environ["SETUP_BINARY"], dist)
        write_ini(dist)
        for name, data in FILES.items():
            with open(os.path.join(dist, name), "wb") as out:
                out.write(data)
        self.drive_c = os.path.join(self.folder, "c")
        os.makedirs(self.drive_c)
        config = os.path.join(self.folder, "config", "winlite")
        os.makedirs(config)
        with open(os.path.join(config, "drives"), "w") as out:
            out.write("C=%s\n" % self.drive_c)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        self.reader = Reader([os.path.join(dist, "setup")], cwd=dist, env=env)

    def tearDown(self):
        self.reader.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def open_directory_dialog(self, main):
        since = len(self.reader.events)
        press(find(main, "push button", "Setup..."))
        self.reader.wait_for(lambda: len(self.reader.windows()) == 2, "the directory dialog")
        dialog = self.reader.windows()[1]
        self.reader.window(dialog.name, "dialog")
        return dialog, since

    def test_the_main_dialog_reads_as_a_dialog_of_labels_and_buttons(self):
        app = self.reader.app
        self.assertEqual(app.getRoleName(), "application")
        self.assertEqual(app.name, CAPTION)
        main = self.reader.window(CAPTION, "dialog")
        self.assertTrue({"active", "modal", "showing", "visible", "enabled"} <= states(main))
        self.assertEqual(outline(main), [
            ("icon", ""), ("label", "Setup will copy 3 files."), ("push button", "Description..."),
            ("push button", "Requirements..."), ("push button", "Setup..."), ("push button", "Exit")])
        self.assertEqual(text_of(find(main, "label")), "Setup will copy 3 files.")
        description = find(main, "push button", "Description...")
        self.assertTrue({"focusable", "focused", "is default"} <= states(description))
        self.assertNotIn("is default", states(find(main, "push button", "Exit")))
        action = description.queryAction()
        self.assertEqual((action.nActions, action.getName(0), action.getKeyBinding(0)), (1, "click", "<Alt>d"))
        self.assertEqual(find(main, "push button", "Exit").queryAction().getKeyBinding(0), "<Alt>x")
        # Orca reads lines through the older call and takes a run of no length as no text.
        label = find(main, "label").queryText()
        self.assertEqual(label.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)[0], "Setup will copy 3 files.")
        self.assertEqual(list(label.getAttributeRun(0, False)[1:3]), [0, len("Setup will copy 3 files.")])

    def test_the_opening_dialog_is_announced_with_its_focus(self):
        main = self.reader.window(CAPTION, "dialog")
        # Told again once the bridge listens, or it would go unheard.
        self.reader.wait_for_event("window:activate", role="dialog", name=CAPTION)
        self.reader.wait_for_event("object:state-changed:focused", role="push button", name="Description...")
        self.assertTrue(main)

    def test_tab_moves_the_focus_and_says_so(self):
        self.reader.window(CAPTION, "dialog")
        self.reader.wait_for_event("object:state-changed:focused", name="Description...")
        since = len(self.reader.events)
        key("Tab")
        event = self.reader.wait_for_event("object:state-changed:focused", since, role="push button",
                                           name="Requirements...")
        self.assertEqual(event.detail1, 1)

    def test_a_press_opens_the_directory_dialog_with_the_drive_list_focused(self):
        main = self.reader.window(CAPTION, "dialog")
        dialog, since = self.open_directory_dialog(main)
        self.assertEqual(dialog.name, CAPTION)
        self.reader.wait_for_event("window:create", since, role="dialog")
        self.reader.wait_for_event("window:deactivate", since, name=CAPTION)
        self.assertNotIn("active", states(main))
        self.assertEqual(outline(dialog), [
            ("label", "Where shall it go?"), ("label", "Directory:"), ("combo box", "C:\\"),
            ("entry", "Directory:"), ("push button", "OK"), ("push button", "Cancel")])
        drives = find(dialog, "combo box")
        self.reader.wait_for_event("object:state-changed:focused", since, role="combo box", name="C:\\")
        self.assertTrue({"expandable", "focusable", "focused"} <= states(drives))
        self.assertNotIn("expanded", states(drives))
        self.assertEqual(drives.queryAction().getName(0), "press")
        (items,) = children(drives)
        self.assertEqual(items.getRoleName(), "list")
        self.assertIn(("list item", "C:\\"), outline(items))
        self.assertEqual(items.querySelection().getSelectedChild(0).name, "C:\\")
        self.assertTrue({"selectable", "selected"} <= states(items.querySelection().getSelectedChild(0)))
        # "Directory:" names what its mnemonic moves to and the entry beside it.
        label = find(dialog, "label", "Directory:")
        entry = find(dialog, "entry")
        self.assertEqual(relation_targets(label, pyatspi.RELATION_LABEL_FOR), [drives, entry])
        self.assertEqual(relation_targets(entry, pyatspi.RELATION_LABELLED_BY), [label])
        self.assertEqual(relation_targets(drives, pyatspi.RELATION_LABELLED_BY), [label])
        self.assertTrue({"editable", "single line", "focusable"} <= states(entry))
        self.assertEqual(text_of(entry), "ACME\\APP")
        self.assertTrue(find(dialog, "push button", "OK").getState().contains(pyatspi.STATE_IS_DEFAULT))

    def test_the_drive_list_opens_by_its_action(self):
        main = self.reader.window(CAPTION, "dialog")
        dialog, since = self.open_directory_dialog(main)
        drives = find(dialog, "combo box")
        since = len(self.reader.events)
        press(drives)
        self.reader.wait_for_event("object:state-changed:expanded", since, role="combo box")
        self.assertIn("expanded", states(drives))
        self.assertEqual(len(self.reader.windows()), 2)  # the open list is no window of its own
        # The keys move through the open list; the reader hears each row it comes to.
        names = [name for _, name in outline(children(drives)[0])]
        self.assertGreaterEqual(len(names), 2, names)
        since = len(self.reader.events)
        key("Up")
        self.reader.wait_for_event("object:state-changed:focused", since, role="list item",
                                   name=names[names.index("C:\\") - 1])
        press(drives)
        self.reader.wait_for(lambda: "expanded" not in states(drives), "the list closed")

    def tab_to_entry(self, dialog, since):
        self.reader.wait_for_event("object:state-changed:focused", since, role="combo box")
        since = len(self.reader.events)
        key("Tab")
        self.reader.wait_for_event("object:state-changed:focused", since, role="entry", name="Directory:")
        return find(dialog, "entry")

    def test_tab_to_the_entry_reads_its_text_selected_with_the_caret_at_its_end(self):
        main = self.reader.window(CAPTION, "dialog")
        dialog, since = self.open_directory_dialog(main)
        entry = self.tab_to_entry(dialog, since)
        self.assertIn("focused", states(entry))
        text = entry.queryText()
        self.reader.wait_for(lambda: text.getNSelections() == 1, "the selected text")
        self.assertEqual(list(text.getSelection(0)), [0, len("ACME\\APP")])
        self.assertEqual(text.caretOffset, len("ACME\\APP"))

    def test_typing_in_the_entry_is_told_as_text_and_caret_changes(self):
        main = self.reader.window(CAPTION, "dialog")
        dialog, since = self.open_directory_dialog(main)
        entry = self.tab_to_entry(dialog, since)
        since = len(self.reader.events)
        key("End", "BackSpace", "BackSpace", "BackSpace", "x")
        self.reader.wait_for(lambda: text_of(entry) == "ACME\\X", "the typed text")
        self.reader.wait_for_event("object:text-changed:insert", since, role="entry")
        self.reader.wait_for_event("object:text-changed:delete", since, role="entry")
        self.reader.wait_for_event("object:text-caret-moved", since, role="entry")
        self.assertEqual(entry.queryText().caretOffset, len("ACME\\X"))

    def test_a_refusal_is_read_as_an_alert_with_its_text(self):
        main = self.reader.window(CAPTION, "dialog")
        dialog, since = self.open_directory_dialog(main)
        entry = find(dialog, "entry")
        entry.queryEditableText().setTextContents("")
        self.reader.wait_for(lambda: text_of(entry) == "", "the emptied entry")
        press(find(dialog, "push button", "OK"))
        alert = self.reader.window(CAPTION, "alert")
        self.assertTrue({"active", "modal"} <= states(alert))
        self.assertIn(("label", "Error:  Directory must be entered."), outline(alert))
        self.assertIn(("push button", "OK"), outline(alert))

    def test_the_progress_text_is_told_as_it_changes_during_the_copy(self):
        main = self.reader.window(CAPTION, "dialog")
        dialog, since = self.open_directory_dialog(main)
        since = len(self.reader.events)
        press(find(dialog, "push button", "OK"))
        # Told as the label's name and as its text, while the copy keeps the program busy.
        names = lambda: [e.any_data for e in self.reader.events_of("object:property-change:accessible-name", since)
                         if str(e.any_data).startswith("Copying file")]
        self.reader.wait_for(lambda: len(names()) == len(FILES), "every file's progress text")
        self.assertEqual(names(), ["Copying file %d of 3..." % n for n in (1, 2, 3)])
        inserted = [(e.detail1, e.any_data) for e in self.reader.events_of("object:text-changed:insert", since)]
        self.assertEqual(inserted[:3], [(0, "Copying file 1 of 3..."), (13, "2 of 3..."), (13, "3 of 3...")])
        self.reader.wait_for(lambda: os.path.exists(os.path.join(self.drive_c, "ACME", "APP", "HELP.TXT")),
                             "the copied files")


if __name__ == "__main__":
    unittest.main(verbosity=2)
