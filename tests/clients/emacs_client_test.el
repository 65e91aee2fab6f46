;;; emacs_client_test.el --- Emacs's ispell.el and flyspell drive lexiprobe -*- lexical-binding: t -*-

;; Run by emacs_client_test.sh: emacs --batch -Q -l emacs_client_test.el,
;; with LEXIPROBE_PROGRAM naming the program. The only setting is
;; ispell-program-name, so Emacs takes the program for a plain ispell: it
;; sends ISO-8859-1 and reads the answers back in it. With LEXIPROBE_STARTUP
;; set, Emacs has started with lexiprobe's start-up file, which makes that
;; one setting enough for UTF-8 and lexiprobe's dictionaries. The user is stood in
;; for by replacing the command loop that would ask what to do with a word.

(require 'ispell)
(require 'flyspell)
(require 'seq)

(setq ispell-program-name (getenv "LEXIPROBE_PROGRAM"))

(defconst lexiprobe-step-seconds 30
  "A step not done by then has hung: the test fails instead of waiting.")

(defvar lexiprobe-failures nil)
(defvar lexiprobe-messages nil)
(defvar lexiprobe-queried nil
  "(WORD SUGGESTIONS) for each word Emacs would have asked the user about.")

(defun lexiprobe-fail (format-string &rest args)
  (let ((text (apply #'format format-string args)))
    (push text lexiprobe-failures)
    (message "FAIL: %s" text)))

(advice-add 'ispell-command-loop :override
            (lambda (miss _guess word _start _end)
              (push (list word miss) lexiprobe-queried)
              nil))                     ; nil: keep the word, go on
(advice-add 'message :before
            (lambda (format-string &rest args)
              (when format-string
                (push (apply #'format-message format-string args) lexiprobe-messages))))

(defmacro lexiprobe-step (name &rest body)
  "Runs BODY; a hang past `lexiprobe-step-seconds' or an error fails NAME."
  (declare (indent 1))
  `(condition-case err
       (when (eq 'timed-out (with-timeout (lexiprobe-step-seconds 'timed-out) ,@body nil))
         (lexiprobe-fail "%s: no answer within %d s (Emacs waits for good)" ,name lexiprobe-step-seconds))
     (error (lexiprobe-fail "%s: %s" ,name (error-message-string err)))))

;; Emacs sends what ISO-8859-1 cannot hold as a space: a plain ispell gets
;; "aren’t" as "aren t". Only words whose halves are words ("don", "it")
;; carry a typographic apostrophe in that configuration; with UTF-8 every
;; word does.
(defconst lexiprobe-misspelled '("recieve" "wierd" "seperate" "cafëteria"))
(defvar lexiprobe-correct '("café" "entrée" "fiancée" "Zürich" "don’t" "it’s"))
(defvar lexiprobe-utf-8 nil "Non-nil in the second run, where Emacs speaks UTF-8.")

(defun lexiprobe-insert-text ()
  "Over 1,000 characters, so that flyspell checks it with -l."
  (insert "The café on the corner serves a fine entrée to every fiancée from Zürich.\n"
          "We don’t recieve letters that are not ours, and it’s wierd to seperate them.\n"
          "A cafëteria is not a word that this dictionary holds.\n")
  (when lexiprobe-utf-8
    (insert "Some words aren’t sent whole in Latin letters alone, but they’re fine here.\n"))
  (while (< (buffer-size) 1500)
    (insert "This line is only here to make the text long enough for a whole check.\n"))
  (insert "The last line says café once more, and nothing is wierd about it.\n"))

(defun lexiprobe-expected-queries ()
  "Each misspelled word, every time it stands in the buffer, in order."
  (let (found)
    (save-excursion
      (goto-char (point-min))
      (while (re-search-forward (regexp-opt lexiprobe-misspelled 'words) nil t)
        (push (match-string 0) found)))
    (nreverse found)))

(defun lexiprobe-client-checks (configuration)
  (message "--- %s" configuration)
  ;; ispell-word: a misspelled word gets '#' or suggestions, a correct one none.
  (with-temp-buffer
    (lexiprobe-insert-text)
    (dolist (word (if lexiprobe-utf-8 '("recieve" "cafëteria") '("recieve")))
      (goto-char (point-min))
      (search-forward word)
      (backward-char 2)
      (setq lexiprobe-queried nil)
      (lexiprobe-step (format "%s: ispell-word on %s" configuration word) (ispell-word))
      (let ((asked (car lexiprobe-queried)))
        (cond ((not (equal (car asked) word))
               (lexiprobe-fail "%s: ispell-word on %s: Emacs asked about %S" configuration word lexiprobe-queried))
              ((and (cadr asked) (equal word "recieve") (not (member "receive" (cadr asked))))
               (lexiprobe-fail "%s: ispell-word on recieve: suggestions %S lack receive" configuration
                               (cadr asked))))))
    (dolist (word (if lexiprobe-utf-8 '("letters" "café" "aren’t") '("letters")))
      (goto-char (point-min))
      (search-forward word)
      (backward-char 1)
      (setq lexiprobe-queried nil)
      (lexiprobe-step (format "%s: ispell-word on %s" configuration word) (ispell-word))
      (when lexiprobe-queried
        (lexiprobe-fail "%s: ispell-word on %s: called misspelled %S" configuration word lexiprobe-queried))))

  ;; ispell-buffer: every line is answered in the protocol, offsets and words
  ;; in the encoding Emacs sent, so Emacs finds each word where it stands.
  (with-temp-buffer
    (lexiprobe-insert-text)
    (let ((before (buffer-string)))
      (setq lexiprobe-queried nil)
      (lexiprobe-step (format "%s: ispell-buffer" configuration) (ispell-buffer))
      (let ((asked (mapcar #'car (reverse lexiprobe-queried)))
            (expected (lexiprobe-expected-queries)))
        (unless (equal asked expected)
          (lexiprobe-fail "%s: ispell-buffer asked about %S, expected %S" configuration asked expected)))
      (unless (equal before (buffer-string))
        (lexiprobe-fail "%s: ispell-buffer changed the text" configuration))))

  ;; flyspell-buffer: a region this large goes to "-l" with Emacs's flags.
  (with-temp-buffer
    (lexiprobe-insert-text)
    (let ((flyspell-issue-message-flag t))
      (lexiprobe-step (format "%s: flyspell-buffer" configuration) (flyspell-buffer)))
    (let* ((overlays (sort (seq-filter #'flyspell-overlay-p (overlays-in (point-min) (point-max)))
                           (lambda (a b) (< (overlay-start a) (overlay-start b)))))
           (marked (mapcar (lambda (o) (buffer-substring-no-properties (overlay-start o) (overlay-end o)))
                           overlays))
           ;; For a plain ispell, Emacs's own word boundaries are ASCII
           ;; letters, so it marks part of a misspelled accented word; any
           ;; part will do there. With UTF-8 the whole word is marked.
           (whole (mapcar (lambda (word)
                            (if (and (not lexiprobe-utf-8)
                                     (not (member word lexiprobe-misspelled))
                                     (string-match-p (regexp-quote word) "cafëteria"))
                                "cafëteria"
                              word))
                          marked))
           (expected (lexiprobe-expected-queries)))
      (unless (equal (delete-consecutive-dups (copy-sequence whole)) expected)
        (lexiprobe-fail "%s: flyspell-buffer marked %S, expected %S" configuration marked expected))
      (dolist (overlay overlays)
        (dolist (word lexiprobe-correct)
          (save-excursion
            (goto-char (point-min))
            (while (search-forward word nil t)
              (when (and (< (overlay-start overlay) (point))
                         (> (overlay-end overlay) (match-beginning 0)))
                (lexiprobe-fail "%s: flyspell-buffer marked the correct word %s" configuration word)))))))))

;; Emacs's start-up has loaded lexiprobe-ispell (the .deb's start-up file,
;; or the test's -l): nothing but the program's name gives UTF-8, whole words
;; and lexiprobe's dictionaries.
(defun lexiprobe-startup-checks ()
  (unless (featurep 'lexiprobe-ispell)
    (lexiprobe-fail "the start-up file did not load lexiprobe-ispell"))
  (setq lexiprobe-utf-8 t
        lexiprobe-correct (append lexiprobe-correct '("aren’t" "they’re")))
  (lexiprobe-client-checks "start-up file and ispell-program-name only")
  (let ((coding (ispell-get-coding-system))
        (dictionaries (ispell-valid-dictionary-list)))
    (message "ispell-valid-dictionary-list: %S; coding: %S" dictionaries coding)
    (unless (eq coding 'utf-8) (lexiprobe-fail "the default dictionary's coding is %S, not utf-8" coding))
    (dolist (name '("en_US" "zz_LP"))
      (unless (member name dictionaries)
        (lexiprobe-fail "ispell-change-dictionary does not offer %s: %S" name dictionaries)))
    (when (member "american" dictionaries)
      (lexiprobe-fail "ispell's own dictionary names are offered: %S" dictionaries)))
  ;; The user's dictionary, chosen by name: its words are words.
  (with-temp-buffer
    (insert "zorgle blimpf\n")
    (lexiprobe-step "ispell-change-dictionary zz_LP" (ispell-change-dictionary "zz_LP"))
    (setq lexiprobe-queried nil)
    (lexiprobe-step "ispell-buffer with zz_LP" (ispell-buffer))
    (let ((asked (mapcar #'car (reverse lexiprobe-queried))))
      (unless (equal asked '("blimpf"))
        (lexiprobe-fail "ispell-buffer with zz_LP asked about %S, expected (\"blimpf\")" asked)))))

(if (not (equal (getenv "LEXIPROBE_STARTUP") ""))
    (lexiprobe-startup-checks)
  ;; Without the start-up file: nothing but the program's name. Emacs takes
  ;; it for an ispell and speaks ISO-8859-1.
  (lexiprobe-client-checks "ispell-program-name only")
  ;; With a dictionary entry that says UTF-8 and letters of any script, as
  ;; doc/commands-and-editors.md shows for Emacs without the start-up file.
  (ispell-kill-ispell t)
  (setq lexiprobe-utf-8 t
        lexiprobe-correct (append lexiprobe-correct '("aren’t" "they’re"))
        ispell-local-dictionary-alist
        '(("lexiprobe" "[[:alpha:]]" "[^[:alpha:]]" "['’]" nil ("-B" "-d" "en_US") nil utf-8))
        ispell-dictionary "lexiprobe")
  (lexiprobe-client-checks "UTF-8 dictionary entry"))

(dolist (text lexiprobe-messages)
  (when (string-match-p "word not found\\|Can.t check region\\|misalignment\\|exited with" text)
    (lexiprobe-fail "Emacs said: %s" text)))

(if lexiprobe-failures
    (progn (message "emacs_client_test: %d failed" (length lexiprobe-failures))
           (kill-emacs 1))
  (message "emacs_client_test: ispell-word, ispell-buffer and flyspell-buffer all passed")
  (kill-emacs 0))

;;; emacs_client_test.el ends here
