#!/usr/bin/python3
"""Builds the kit's icon font from the Material Icons font.

Every glyph name of the kit's glyph list (and the eight glyphs the kit adds) gets a
glyph at its code point: the Material icon that fits the name, found through the
explicit table below or by matching the name's words against the Material icon
names, else a plain ring as a generic fallback. The chosen source of every code point
is written to icon-map.tsv beside this script.

Development-time tool: needs python3-fonttools and fonts-material-design-icons-iconfont.
"""
import argparse
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SOURCE = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
GLYPH_LIST = os.path.join(REPO, "tessella", "tools", "icon-glyphs.tsv")
OUTPUT = os.path.join(REPO, "tessella", "qml", "Tessella", "Font", "Segoe_Fluent_Icons.ttf")
MAP_FILE = os.path.join(HERE, "icon-map.tsv")

FAMILY = "Tessella Icons"
POSTSCRIPT = "TessellaIcons-Regular"
FALLBACK = "panorama_fish_eye"

# Glyphs the kit adds after the font maker's list.
ADDED_GLYPHS = [
    ("DecryptIcon", 0xF480), ("EncryptIcon", 0xF481), ("ApplyIcon", 0xF482),
    ("RecordIcon", 0xF483), ("ApprovalFile", 0xF484), ("UsbIcon", 0xF485),
    ("SettingIcon", 0xF486), ("HistoryIcon", 0xF487),
]

# Names whose best Material icon the word match would miss or get wrong. Every glyph
# that the kit's and the client's controls show is listed here.
EXPLICIT = {
    # shown by the kit and the client
    "AcceptMedium": "check", "Add": "add", "Brightness": "light_mode",
    "Calendar": "calendar_today", "Cancel": "close", "CaretDownSolid8": "arrow_drop_down",
    "CaretLeftSolid8": "arrow_left", "CaretRightSolid8": "arrow_right",
    "CaretUpSolid8": "arrow_drop_up", "CheckboxIndeterminate": "remove", "CheckMark": "check",
    "ChevronDown": "expand_more", "ChevronDownSmall": "expand_more",
    "ChevronRight": "chevron_right", "ChevronRightMed": "chevron_right",
    "ChevronUp": "expand_less", "ChromeBack": "arrow_back", "ChromeClose": "close",
    "ChromeMaximize": "crop_square", "ChromeMinimize": "remove",
    "ChromeRestore": "filter_none", "Click": "touch_app", "CompletedSolid": "check_circle",
    "Contact": "person", "Copy": "content_copy", "EditMirrored": "edit", "Eject": "eject",
    "FavoriteStar": "star_border", "FavoriteStarFill": "star", "FlickDown": "arrow_downward",
    "FlickUp": "arrow_upward", "FullCircleMask": "circle", "GlobalNavButton": "menu",
    "Headphone": "headphones", "InfoSolid": "info", "MusicAlbum": "album",
    "Pinned": "push_pin", "QuietHours": "dark_mode", "RevealPasswordMedium": "visibility",
    "Search": "search", "Settings": "settings", "StatusErrorFull": "error", "Sync": "sync",
    # added by the kit
    "DecryptIcon": "lock_open", "EncryptIcon": "lock", "ApplyIcon": "assignment_turned_in",
    "RecordIcon": "receipt_long", "ApprovalFile": "approval", "UsbIcon": "usb",
    "SettingIcon": "settings", "HistoryIcon": "history",
    # common names elsewhere in the list
    "ChevronLeft": "chevron_left", "ChevronUpSmall": "expand_less",
    "ChevronLeftSmall": "chevron_left", "ChevronRightSmall": "chevron_right",
    "ChevronUpMed": "expand_less", "ChevronDownMed": "expand_more",
    "ChevronLeftMed": "chevron_left", "CaretLeft8": "arrow_left", "CaretRight8": "arrow_right",
    "CaretUp8": "arrow_drop_up", "CaretDown8": "arrow_drop_down",
    "CaretSolidLeft": "arrow_left", "CaretSolidRight": "arrow_right",
    "CaretSolidUp": "arrow_drop_up", "CaretSolidDown": "arrow_drop_down",
    "ArrowUp8": "arrow_upward", "ArrowDown8": "arrow_downward", "ArrowLeft8": "arrow_back",
    "ArrowRight8": "arrow_forward", "FlickLeft": "arrow_back", "FlickRight": "arrow_forward",
    "Up": "arrow_upward", "Down": "arrow_downward", "Back": "arrow_back",
    "Forward": "arrow_forward", "Previous": "skip_previous", "Next": "skip_next",
    "ChromeFullScreen": "fullscreen", "ChromeBackToWindow": "fullscreen_exit",
    "FullScreen": "fullscreen", "BackToWindow": "fullscreen_exit",
    "More": "more_horiz", "Remove": "remove", "Delete": "delete", "Clear": "clear",
    "Accept": "check", "CancelMedium": "close", "SearchMedium": "search",
    "Checkbox": "check_box_outline_blank", "CheckboxComposite": "check_box",
    "CheckboxFill": "check_box", "CheckboxCompositeReversed": "check_box",
    "Checkbox14": "check_box_outline_blank", "CheckboxComposite14": "check_box",
    "CheckboxIndeterminateCombo": "indeterminate_check_box",
    "CheckboxIndeterminateCombo14": "indeterminate_check_box",
    "RadioBtnOff": "radio_button_unchecked", "RadioBtnOn": "radio_button_checked",
    "RadioBullet": "radio_button_checked", "RadioBullet2": "radio_button_checked",
    "CircleRing": "radio_button_unchecked", "CircleFill": "circle",
    "CircleShapeSolid": "circle", "StatusCircle": "circle",
    "PaginationDotOutline10": "radio_button_unchecked", "PaginationDotSolid10": "circle",
    "Edit": "edit", "Rename": "drive_file_rename_outline", "Save": "save",
    "SaveAs": "save_as", "SaveLocal": "save_alt", "SaveCopy": "file_copy",
    "Cut": "content_cut", "Paste": "content_paste", "CopyTo": "file_copy",
    "Undo": "undo", "Redo": "redo", "Refresh": "refresh", "Share": "share",
    "Contact2": "person", "ContactSolid": "person", "OtherUser": "person_outline",
    "GuestUser": "person_outline", "AddFriend": "person_add", "People": "people",
    "Family": "family_restroom", "Group": "group", "Accounts": "manage_accounts",
    "Admin": "admin_panel_settings", "SwitchUser": "switch_account",
    "Mail": "mail", "MailFill": "mail", "MailReply": "reply", "MailReplyAll": "reply_all",
    "MailForward": "forward_to_inbox", "Reply": "reply", "Send": "send", "SendFill": "send",
    "Message": "message", "ChatBubbles": "forum", "Comment": "comment",
    "Phone": "phone", "CellPhone": "smartphone", "IncomingCall": "call_received",
    "HangUp": "call_end", "DeclineCall": "call_end", "VoiceCall": "call",
    "Globe": "public", "Globe2": "public", "World": "public", "Website": "language",
    "WebSearch": "travel_explore", "Home": "home", "HomeSolid": "home",
    "Info": "info_outline", "Info2": "info_outline", "StatusInfo": "info_outline",
    "Help": "help_outline", "Unknown": "help_outline", "Warning": "warning_amber",
    "StatusWarning": "warning", "StatusTriangle": "warning", "Error": "error_outline",
    "StatusError": "error", "ErrorBadge": "error", "Completed": "check_circle_outline",
    "StatusCheckmark": "check_circle", "StatusCircleCheckmark": "check_circle",
    "StatusCircleErrorX": "cancel", "StatusCircleInfo": "info",
    "StatusCircleQuestionMark": "help", "StatusCircleBlock": "block",
    "StatusCircleBlock2": "block", "StatusCircleSync": "sync",
    "StatusCircleExclamation": "error", "StatusExclamationCircle7": "error",
    "StatusErrorCircle7": "cancel", "StatusCheckmark7": "check_circle",
    "StatusCircle7": "circle", "StatusPause7": "pause_circle",
    "Important": "priority_high", "Blocked2": "block", "Shield": "shield",
    "Lock": "lock", "Unlock": "lock_open", "LockFeedback": "lock",
    "PasswordKeyShow": "visibility", "PasswordKeyHide": "visibility_off",
    "Hide": "visibility_off", "View": "visibility", "RedEye": "remove_red_eye",
    "Permissions": "security", "Fingerprint": "fingerprint", "Certificate": "verified",
    "Folder": "folder", "FolderFill": "folder", "FolderOpen": "folder_open",
    "OpenFolderHorizontal": "folder_open", "FolderHorizontal": "folder",
    "NewFolder": "create_new_folder", "MoveToFolder": "drive_file_move",
    "TreeFolderFolder": "folder", "TreeFolderFolderFill": "folder",
    "TreeFolderFolderOpen": "folder_open", "TreeFolderFolderOpenFill": "folder_open",
    "FileExplorer": "folder_open", "FileExplorerApp": "folder_open",
    "PersonalFolder": "folder_shared", "ZipFolder": "folder_zip", "FolderSelect": "folder",
    "Document": "description", "Page": "description", "PageSolid": "description",
    "OpenFile": "file_open", "ProtectedDocument": "enhanced_encryption",
    "ReportDocument": "summarize", "DocumentApproval": "approval", "PDF": "picture_as_pdf",
    "HardDrive": "storage", "StorageOptical": "album", "MapDrive": "add_to_drive",
    "DisconnectDrive": "eject", "ResetDrive": "settings_backup_restore", "SDCard": "sd_card",
    "USB": "usb", "WiredUSB": "usb", "WirelessUSB": "usb", "USBSafeConnect": "usb",
    "Devices": "devices", "Devices2": "devices", "Devices3": "devices_other",
    "Devices4": "devices", "ThisPC": "computer", "PC1": "computer", "System": "computer",
    "TVMonitor": "tv", "DeviceLaptopPic": "laptop", "DeviceLaptopNoPic": "laptop",
    "Speakers": "speaker", "Headset": "headset", "Earbud": "earbuds", "Mouse": "mouse",
    "Printer3D": "print", "NetworkPrinter": "print", "CloudPrinter": "print",
    "Play": "play_arrow", "PlaySolid": "play_arrow", "Play36": "play_arrow",
    "Pause": "pause", "PauseBold": "pause", "Stop": "stop", "Record": "fiber_manual_record",
    "Record2": "fiber_manual_record", "FastForward": "fast_forward", "Rewind": "fast_rewind",
    "Volume": "volume_up", "Volume0": "volume_mute", "Volume1": "volume_down",
    "Volume2": "volume_down", "Volume3": "volume_up", "Mute": "volume_off",
    "Microphone": "mic", "MicOn": "mic", "MicOff": "mic_off", "MicOff2": "mic_off",
    "MusicNote": "music_note", "MusicInfo": "music_note", "Audio": "audiotrack",
    "Video": "videocam", "VideoSolid": "videocam", "Movies": "movie", "Camera": "photo_camera",
    "Photo": "photo", "Photo2": "photo", "Picture": "image", "BrowsePhotos": "photo_library",
    "Slideshow": "slideshow", "Zoom": "zoom_in", "ZoomIn": "zoom_in", "ZoomOut": "zoom_out",
    "Filter": "filter_alt", "Sort": "sort", "List": "list", "BulletedList": "format_list_bulleted",
    "CheckList": "checklist", "AllApps": "apps", "Apps": "apps", "GridView": "grid_view",
    "ViewAll": "view_module", "Tiles": "view_module", "ViewDashboard": "dashboard",
    "OpenInNewWindow": "open_in_new", "NewWindow": "open_in_new", "OpenWith": "launch",
    "Link": "link", "Attach": "attach_file", "Pin": "push_pin", "PinFill": "push_pin",
    "PinnedFill": "push_pin", "Unpin": "push_pin", "Tag": "sell", "Flag": "flag",
    "Bookmarks": "bookmarks", "ReadingList": "bookmarks", "Favicon": "public",
    "Favicon2": "public", "Heart": "favorite_border", "HeartFill": "favorite",
    "HeartBroken": "heart_broken", "Like": "thumb_up", "Dislike": "thumb_down",
    "HalfStarLeft": "star_half", "HalfStarRight": "star_half", "Unfavorite": "star_border",
    "Download": "download", "Upload": "upload", "CloudDownload": "cloud_download",
    "DownloadMap": "download", "Import": "file_download", "ImportAll": "file_download",
    "Export": "file_upload", "ImageExport": "file_upload",
    "Wifi": "wifi", "Wifi1": "wifi_1_bar", "Wifi2": "wifi_2_bar", "Wifi3": "wifi",
    "WifiHotspot": "wifi_tethering", "Bluetooth": "bluetooth", "Ethernet": "settings_ethernet",
    "VPN": "vpn_key", "Network": "lan", "MyNetwork": "lan", "NetworkOffline": "signal_wifi_off",
    "Airplane": "flight", "AirplaneSolid": "flight", "MobAirplane": "flight",
    "Battery0": "battery_0_bar", "Battery10": "battery_full", "BatteryUnknown": "battery_unknown",
    "BatterySaver0": "battery_saver", "SignalBars1": "signal_cellular_alt_1_bar",
    "SignalBars5": "signal_cellular_alt", "SignalNotConnected": "signal_cellular_off",
    "PowerButton": "power_settings_new", "PowerButtonUpdate": "power_settings_new",
    "RestartUpdate": "restart_alt", "UpdateRestore": "update", "Repair": "build",
    "Manage": "manage_accounts", "DeveloperTools": "developer_mode", "Code": "code",
    "CommandPrompt": "terminal", "Bug": "bug_report", "Diagnostic": "troubleshoot",
    "SettingsSolid": "settings", "PlayerSettings": "settings", "KeyboardSettings": "keyboard",
    "KeyboardClassic": "keyboard", "KeyboardStandard": "keyboard", "KeyboardFull": "keyboard",
    "KeyboardShortcut": "keyboard_command_key", "KeyboardDismiss": "keyboard_hide",
    "Recent": "history", "Clock": "schedule", "DateTime": "schedule", "Stopwatch": "timer",
    "Reminder": "notifications_none", "ReminderFill": "notifications", "Ringer": "notifications",
    "ActionCenter": "notifications", "ActionCenterNotification": "notifications_active",
    "Megaphone": "campaign", "Feedback": "feedback", "FeedbackApp": "feedback",
    "Lightbulb": "lightbulb", "LightningBolt": "bolt", "Light": "light_mode",
    "LowerBrightness": "brightness_low", "BlueLight": "nightlight",
    "Cloud": "cloud", "CloudSearch": "cloud", "Location": "place", "MapPin": "place",
    "MapPin2": "place", "POI": "place", "MapLayers": "layers", "Directions": "directions",
    "MapDirections": "directions", "Car": "directions_car", "Bus": "directions_bus",
    "BusSolid": "directions_bus", "Train": "train", "TrainSolid": "train",
    "Ferry": "directions_boat", "FerrySolid": "directions_boat", "Walk": "directions_walk",
    "WalkSolid": "directions_walk", "Work": "work", "WorkSolid": "work",
    "Shop": "store", "ShoppingCart": "shopping_cart", "Market": "storefront",
    "PaymentCard": "credit_card", "Bank": "account_balance", "Calculator": "calculate",
    "Print": "print", "Scan": "document_scanner", "GenericScan": "document_scanner",
    "QRCode": "qr_code", "Font": "font_download", "Bold": "format_bold",
    "Italic": "format_italic", "Underline": "format_underlined",
    "Strikethrough": "format_strikethrough", "AlignLeft": "format_align_left",
    "AlignCenter": "format_align_center", "AlignRight": "format_align_right",
    "FontSize": "format_size", "FontIncrease": "text_increase",
    "FontDecrease": "text_decrease", "FontColor": "format_color_text",
    "Color": "palette", "ColorSolid": "palette", "Personalize": "palette",
    "Emoji": "emoji_emotions", "Emoji2": "emoji_emotions", "Game": "sports_esports",
    "GameConsole": "sports_esports", "Robot": "smart_toy", "Education": "school",
    "EducationIcon": "school", "Library": "local_library", "Dictionary": "menu_book",
    "ReadingMode": "chrome_reader_mode", "Puzzle": "extension", "Package": "inventory_2",
    "ProvisioningPackage": "inventory_2", "Trim": "content_cut", "Crop": "crop",
    "Rotate": "rotate_right", "RotateCamera": "flip_camera_android", "Orientation": "screen_rotation",
    "Pencil": "edit", "PencilFill": "edit", "Draw": "draw", "DrawSolid": "draw",
    "Highlight": "highlight", "HighlightFill": "highlight", "EraseTool": "auto_fix_normal",
    "Ruler": "straighten", "Eyedropper": "colorize", "Move": "open_with",
    "SelectAll": "select_all", "ClearSelection": "deselect", "MultiSelect": "checklist",
    "Switch": "swap_horiz", "SwitchApps": "swap_horiz", "Shuffle": "shuffle",
    "RepeatOne": "repeat_one", "RepeatAll": "repeat", "RepeatOff": "repeat",
    "Replay": "replay", "SkipBack10": "replay_10", "SkipForward30": "forward_30",
    "Go": "arrow_forward", "GoToStart": "first_page", "PageLeft": "chevron_left",
    "PageRight": "chevron_right", "ClosePane": "chevron_left", "OpenPane": "chevron_right",
    "ExpandTile": "open_in_full", "CollapseContent": "unfold_less",
    "ExploreContent": "unfold_more", "Preview": "preview", "PreviewLink": "link",
    "Subtitles": "subtitles", "CC": "closed_caption", "Caption": "closed_caption",
    "Speech": "record_voice_over", "Narrator": "record_voice_over",
    "Touch": "touch_app", "TouchPointer": "touch_app", "PointerHand": "pan_tool_alt",
    "Swipe": "swipe", "ClickSolid": "touch_app", "Handwriting": "gesture",
    "Process": "sync", "Processing": "autorenew", "SyncError": "sync_problem",
    "SyncFolder": "folder", "UnsyncFolder": "folder_off", "ProgressRingDots": "more_horiz",
    "Equalizer": "equalizer", "AreaChart": "area_chart", "PieSingle": "pie_chart",
    "StockUp": "trending_up", "StockDown": "trending_down", "MarketDown": "trending_down",
    "Sensor": "sensors", "Radar": "radar", "Input": "input", "Connect": "cast",
    "Connected": "link", "SignOut": "logout", "LeaveChat": "logout",
    "Safe": "lock", "LaptopSecure": "lock", "StatusSecured": "verified_user",
    "Asterisk": "emergency", "Beta": "science", "Label": "label", "Memo": "sticky_note_2",
    "QuickNote": "note_add", "Annotation": "edit_note", "ToolTip": "chat_bubble_outline",
    "ThoughtBubble": "chat_bubble_outline", "Trackers": "track_changes", "Health": "favorite",
    "Calories": "local_fire_department", "Cafe": "local_cafe", "Courthouse": "account_balance",
    "Groceries": "local_grocery_store", "Leaf": "eco", "Sustainable": "eco",
    "Drop": "water_drop", "Frigid": "ac_unit", "WindDirection": "air", "Flow": "waves",
    "Streaming": "stream", "Project": "cast", "Projector": "cast", "Remote": "settings_remote",
    "Webcam": "videocam", "Webcam2": "videocam", "VideoChat": "video_call",
    "BarcodeScanner": "qr_code_scanner", "Smartcard": "credit_card", "Wire": "cable",
    "CashDrawer": "point_of_sale", "ReceiptPrinter": "receipt", "Relationship": "hub",
    "KnowledgeArticle": "article", "Set": "settings", "SetSolid": "settings",
    "GiftboxOpen": "redeem", "Kiosk": "storefront", "Spelling": "spellcheck",
    "TrafficLight": "traffic", "Construction": "construction", "ConstructionCone": "construction",
    "ConstructionSolid": "construction", "IncidentTriangle": "warning", "Accident": "car_crash",
    "AccidentSolid": "car_crash", "Flashlight": "flashlight_on", "RotationLock": "screen_lock_rotation",
    "Vibrate": "vibration", "RingerSilent": "notifications_off", "DrivingMode": "drive_eta",
    "Type": "title", "Characters": "abc", "IBeam": "text_fields", "Dialpad": "dialpad",
    "CalculatorMultiply": "close", "CalculatorAddition": "add",
    "CalculatorSubtract": "remove", "CalculatorDivide": "percent", "CalculatorEqualTo": "drag_handle",
    "CalculatorBackspace": "backspace", "CalculatorPercentage": "percent",
    "BackSpaceQWERTY": "backspace", "ReturnKey": "keyboard_return",
    "AddBold": "add", "SubtractBold": "remove", "BackSolidBold": "arrow_back",
    "ForwardSolidBold": "arrow_forward", "MicrophoneSolidBold": "mic",
    "SpeechSolidBold": "record_voice_over", "ClickedOutLoudSolidBold": "campaign",
    "AddTo": "add_circle_outline", "RemoveFrom": "remove_circle_outline",
    "SubscriptionAdd": "add_box", "AddRemoteDevice": "devices", "AddSurfaceHub": "add_to_queue",
    "InPrivate": "visibility_off", "Bullseye": "track_changes", "Ear": "hearing",
    "EyeGaze": "visibility", "NUIIris": "visibility", "NUIFace": "face",
    "TaskView": "view_carousel", "ActionCenterQuiet": "notifications_paused",
    "MobQuietHours": "dark_mode", "QuietHoursBadge12": "dark_mode", "Event12": "event",
    "CalendarDay": "calendar_view_day", "CalendarWeek": "calendar_view_week",
    "CalendarSolid": "calendar_today", "GotoToday": "today", "CalendarReply": "event",
    "HorizontalTabKey": "keyboard_tab", "TabletMode": "tablet",
    "History": "history", "SetHistoryStatus": "history", "SetHistoryStatus2": "history",
}

# Words of the font maker's names that mean the same as another word of the Material names.
SYNONYMS = {
    "contact": "person", "user": "person", "pc": "computer", "laptop": "laptop",
    "speakers": "speaker", "headphone": "headphones", "picture": "image", "photo": "photo",
    "document": "description", "page": "description", "mic": "mic", "microphone": "mic",
    "delete": "delete", "cancel": "close", "accept": "check", "checkmark": "check",
    "globe": "public", "world": "public", "recent": "history", "clock": "schedule",
    "printer": "print", "video": "videocam", "movies": "movie", "usb": "usb",
    "sim": "sim_card", "esim": "sim_card", "wifi": "wifi", "network": "lan",
    "battery": "battery_full", "headset": "headset", "keyboard": "keyboard",
    "calendar": "calendar_today", "pin": "push_pin", "mail": "mail", "reminder": "notifications",
    "ringer": "notifications", "signal": "signal_cellular_alt", "volume": "volume_up",
    "brightness": "light_mode", "tablet": "tablet", "mobile": "smartphone",
    "cellphone": "smartphone", "folder": "folder", "chat": "chat", "emoji": "emoji_emotions",
    "dial": "radio_button_unchecked", "status": "circle", "star": "star_border",
    "erase": "auto_fix_normal", "ink": "draw", "inking": "draw", "pen": "edit",
    "stapling": "attach_file", "duplex": "content_copy", "collate": "content_copy",
    "pps": "view_module", "hole": "radio_button_unchecked", "margin": "margin",
    "language": "translate", "punc": "more_horiz", "speech": "record_voice_over",
    "zoom": "zoom_in",
}

# Modifier words that do not change which icon fits.
MODIFIERS = {"solid", "bold", "fill", "filled", "mirrored", "medium", "med", "small", "sm",
             "md", "lg", "contrast", "contast", "badge", "left", "right", "mob", "fp", "nui",
             "on", "off", "status", "selected", "outline", "icon", "app", "key", "mode", "tab"}

# Brand and logo icons are not used for anything here.
EXCLUDED = {"adobe", "android", "apple", "discord", "facebook", "paypal", "quora", "reddit",
            "shopify", "snapchat", "telegram", "tiktok", "wechat", "whatsapp", "wordpress",
            "woo_commerce", "fitbit", "logo_dev"}


def read_glyph_list(path):
    glyphs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.strip().split("\t")
            if len(parts) == 2 and parts[1].startswith("0x"):
                glyphs.append((parts[0], int(parts[1], 16)))
    return glyphs + ADDED_GLYPHS


def material_icons(font):
    """Material icon name -> glyph name, from the font's ligature table."""
    letters = {glyph: chr(code) for code, glyph in font.getBestCmap().items() if code < 0x80}
    icons = {}
    for lookup in font["GSUB"].table.LookupList.Lookup:
        for table in lookup.SubTable:
            for first, ligatures in getattr(table, "ligatures", {}).items():
                for ligature in ligatures:
                    name = "".join(letters[g] for g in [first] + ligature.Component)
                    if name not in EXCLUDED:
                        icons[name] = ligature.LigGlyph
    return icons


def words(name):
    """Lower-case words of a CamelCase name; digits and modifiers dropped."""
    parts = re.findall(r"[A-Z]+(?=[A-Z][a-z]|\d|$)|[A-Z]?[a-z]+|[A-Z]+|\d+", name)
    return [p.lower() for p in parts if not p.isdigit() and p.lower() not in MODIFIERS]


def match_by_words(name, icons):
    tokens = words(name)
    if not tokens:
        return None
    # Longest run of words first; among equal lengths the later run, since the
    # noun usually ends the name ("PowerButton", "ShoppingCart").
    for length in range(len(tokens), 0, -1):
        for start in range(len(tokens) - length, -1, -1):
            run = tokens[start:start + length]
            for candidate in ("_".join(run), "".join(run)):
                if candidate in icons:
                    return candidate
            if length == 1 and run[0] in SYNONYMS and SYNONYMS[run[0]] in icons:
                return SYNONYMS[run[0]]
    return None


def choose_icon(name, icons):
    explicit = EXPLICIT.get(name)
    if explicit:
        if explicit not in icons:
            raise SystemExit(f"{name}: Material icon {explicit!r} not in the source font")
        return explicit, False
    found = match_by_words(name, icons)
    return (found, False) if found else (FALLBACK, True)


def rename(font):
    name = font["name"]
    copyright_text = name.getDebugName(0)
    name.names = []
    entries = {
        0: copyright_text,
        1: FAMILY,
        2: "Regular",
        3: f"1.000;{POSTSCRIPT}",
        4: f"{FAMILY} Regular",
        5: "Version 1.000",
        6: POSTSCRIPT,
        10: "Material Icons glyphs placed at the Tessella control kit's icon code points.",
        13: "Licensed under the Apache License, Version 2.0.",
        14: "http://www.apache.org/licenses/LICENSE-2.0",
    }
    for name_id, text in entries.items():
        if text:
            name.setName(text, name_id, 3, 1, 0x409)
            name.setName(text, name_id, 1, 0, 0)


def set_cmap(font, mapping):
    table = newTable("cmap")
    table.tableVersion = 0
    table.tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        sub = cmap_format_4(4)
        sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
        sub.cmap = dict(mapping)
        table.tables.append(sub)
    font["cmap"] = table
    os2 = font["OS/2"]
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = max(mapping)
    os2.recalcUnicodeRanges(font)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--glyphs", default=GLYPH_LIST, help="glyph list (name<TAB>0xcode)")
    parser.add_argument("--out", default=OUTPUT, help="font file to write")
    parser.add_argument("--map", default=MAP_FILE, help="code point map to write")
    args = parser.parse_args()

    font = TTFont(SOURCE)
    icons = material_icons(font)
    glyphs = read_glyph_list(args.glyphs)

    rows = []
    for name, code in glyphs:
        icon, fallback = choose_icon(name, icons)
        rows.append((name, code, icon, fallback))

    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs={icons[icon] for _, _, icon, _ in rows})
    subsetter.subset(font)
    for table in ("GSUB", "GPOS", "GDEF"):
        if table in font:
            del font[table]

    set_cmap(font, {code: icons[icon] for _, code, icon, _ in rows})
    rename(font)
    font.recalcTimestamp = False  # same input, same bytes
    font.save(args.out)

    with open(args.map, "w", encoding="utf-8") as f:
        f.write("name\tcodepoint\tmaterial_icon\n")
        for name, code, icon, fallback in rows:
            f.write(f"{name}\t0x{code:04X}\t{'-' if fallback else icon}\n")
    fallbacks = sum(1 for row in rows if row[3])
    print(f"{os.path.basename(args.out)}: {len(rows)} code points, {fallbacks} with the "
          f"fallback glyph, {os.path.getsize(args.out)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
