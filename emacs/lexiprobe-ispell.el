;;; lexiprobe-ispell.el --- ispell.el and flyspell with lexiprobe, from one line -*- lexical-binding: t -*-

;; With nothing but (setq ispell-program-name "lexiprobe") in the init
;; file, ispell.el takes lexiprobe for a plain ispell: ISO-8859-1, words of
;; ASCII letters, ispell's dictionary names. Loaded at start-up (the .deb
;; puts it in /etc/emacs/site-start.d; or (require 'lexiprobe-ispell)), this
;; file gives ispell.el lexiprobe's own dictionaries whenever the program is
;; lexiprobe: UTF-8, words of letters in any script with straight or
;; typographic apostrophes inside, and each dictionary `lexiprobe -D' lists
;; by name, for `ispell-change-dictionary'. Other programs are left alone.

(defun lexiprobe-ispell-program-p ()
  "Whether `ispell-program-name' is lexiprobe."
  (and (boundp 'ispell-program-name)
       (stringp ispell-program-name)
       (string-match-p "\\`lexiprobe\\(?:\\.exe\\)?\\'" (file-name-nondirectory ispell-program-name))))

(defun lexiprobe-ispell-dictionaries ()
  "The names of the dictionaries `lexiprobe -D' lists, each once."
  (with-temp-buffer
    (let (names)
      (when (eq 0 (ignore-errors (call-process ispell-program-name nil t nil "-D")))
        (goto-char (point-min))
        (when (re-search-forward "^AVAILABLE DICTIONARIES.*\n" nil t)
          (while (looking-at "\\([^\t\n]+\\)\t")
            (push (match-string 1) names)
            (forward-line 1))))
      (delete-dups (nreverse names)))))

(defun lexiprobe-ispell-entry (name)
  "The `ispell-dictionary-alist' entry for dictionary NAME (nil: the default)."
  (list name "[[:alpha:]]" "[^[:alpha:]]" "['’]" nil (and name (list "-d" name)) nil 'utf-8))

(defvar ispell-base-dicts-override-alist)
(defvar ispell-dictionary-base-alist)

(defun lexiprobe-ispell-initialize ()
  "For `ispell-initialize-spellchecker-hook': lexiprobe's dictionaries, when it is the program."
  (when (lexiprobe-ispell-program-p)
    (let ((names (lexiprobe-ispell-dictionaries)))
      (setq ispell-base-dicts-override-alist
            (cons (lexiprobe-ispell-entry nil) (mapcar #'lexiprobe-ispell-entry names)))
      ;; ispell's own names (american, deutsch) are no dictionaries of
      ;; lexiprobe's; this binding lasts while ispell.el sets up.
      (setq ispell-dictionary-base-alist nil)
      ;; A default Debian chose for ispell's dictionaries, not the user.
      (when (and (bound-and-true-p debian-ispell-dictionary)
                 (equal (bound-and-true-p ispell-dictionary) debian-ispell-dictionary)
                 (not (member ispell-dictionary names)))
        (setq ispell-dictionary nil)))))

;; After Debian's dictionaries-common, which sets the same list for ispell.
(with-eval-after-load 'ispell
  (add-hook 'ispell-initialize-spellchecker-hook #'lexiprobe-ispell-initialize 90))

(provide 'lexiprobe-ispell)

;;; lexiprobe-ispell.el ends here
